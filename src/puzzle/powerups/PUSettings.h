#pragma once
// One authored power-up of the catalogue: its icon, amounts, texts, price and the button's look.
// One subclass per type carries that behaviour's own values.
#include <cstdint>
#include <string>

#include "puzzle/powerups/PUType.h"
#include "utilities/Easing.h"
#include "utilities/Math.h"

namespace simmer {

struct PUSave;

// The currencies a price can be in (the shell's CurrencyType values).
namespace PUCurrency {
constexpr std::int32_t Coins = 0;
constexpr std::int32_t Money = 1;
}  // namespace PUCurrency

class PUSettings {
public:
    virtual ~PUSettings() = default;

    PUType type = PUType::Hint;
    std::string icon;  // an emoji
    std::int32_t defaultAmount = 0;
    std::string description;
    std::int32_t requiredLevel = 0;
    bool visualiseActiveState = false;
    Color backgroundColor = Color::White();
    std::int32_t currencyType = PUCurrency::Coins;
    std::int32_t price = 0;
    std::int32_t purchaseAmount = 1;
    std::string floatingMessage;
    // The stored amount (run time; owned by the record store).
    PUSave* save = nullptr;

    virtual void Initialise() {}
    std::int32_t Amount() const;
};

class PUHintSettings final : public PUSettings {};

class PUUndoSettings final : public PUSettings {
public:
    std::int32_t revertElementsCount = 1;
};

class PUShuffleSettings final : public PUSettings {
public:
    float scaleTime = 0.5f;
    float scaleMinDelay = 0.05f;
    float scaleMaxDelay = 0.4f;
    Ease scaleEasingType = Ease::BackOut;
};

class PUExtraSlotSettings final : public PUSettings {};

// The title variant of a button (PUCustomUIBehavior) shows `title` beside the icon.
class PUCustomSettings : public PUSettings {
public:
    std::string title;
};

}  // namespace simmer
