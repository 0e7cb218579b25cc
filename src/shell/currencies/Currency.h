#pragma once
// One currency of the catalogue: its authored look and starting amount, the record that holds the
// amount, and the change event its counters listen to.
#include <cstdint>
#include <limits>
#include <string>

#include "save/ISaveObject.h"
#include "save/PreferenceRecord.h"
#include "save/RecordJson.h"
#include "shell/currencies/CurrencyType.h"
#include "utilities/Event.h"

namespace simmer {

class Currency;

// Listeners get the currency (its Amount already the new value) and the signed difference.
using CurrencyChangeDelegate = Event<const Currency&, std::int32_t>;

// What the flying-icon layer needs to fly this currency's icons to its counter.
struct FloatingCloudCase {
    bool AddToCloud = false;
    // A special picture for the flying icon (an emoji); empty means the currency's own icon.
    std::string specialVisual;
    // Asset paths of the sounds played when icons appear and when they reach the counter.
    std::string AppearAudioClip;
    std::string CollectAudioClip;
};

class Currency {
public:
    // The record "currency:<type value>"; a fresh record holds -1, meaning never set.
    struct Save : ISaveObject {
        std::int32_t amount = -1;
        // A negative amount other than "never set" gets the default amount.
        void CheckLoaded(std::string_view name) override {
            PreferenceRecord::CheckRange(name, "amount", amount, -1, std::numeric_limits<std::int32_t>::max(), -1);
        }
    };

    CurrencyType currencyType = CurrencyType::Coins;
    std::int32_t defaultAmount = 0;
    // The picture of the currency, an emoji glyph.
    std::string icon;
    bool displayAlways = false;
    FloatingCloudCase floatingCloud;

    CurrencyChangeDelegate OnCurrencyChanged;

    Currency() = default;
    Currency(const Currency& other);
    Currency& operator=(const Currency& other);

    // Binds the record; the controller does this once at initialisation.
    void Attach(Save* record) { save = record; }
    bool IsAttached() const { return save != nullptr; }

    // Reads and writes the record directly: no event, no dirty flag (the controller adds those).
    std::int32_t Amount() const { return save != nullptr ? save->amount : 0; }
    void SetAmount(std::int32_t amount);
    std::string AmountFormatted() const;

private:
    Save* save = nullptr;
};

SIMMER_RECORD(Currency::Save, amount)

}  // namespace simmer
