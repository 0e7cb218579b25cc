#pragma once
// A free offer on a real-time timer: available when more than its duration has passed since it was
// last taken. Taking it asks for a rewarded ad through the direct route and grants the amount
// without waiting for the ad: the grant never depends on the ad being watched or even available.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "save/SimpleLongSave.h"
#include "save/TimeSpan.h"
#include "shell/currencies/CurrencyType.h"

namespace simmer {

class AdsManager;

class TimedOffer {
public:
    // Flies the amount of the currency to the counter; the amount is added when it arrives.
    using Grant = std::function<void(CurrencyType, std::int32_t amount)>;

    TimedOffer(std::string recordName, CurrencyType currency, std::int32_t amount, int timerDurationInMinutes);
    virtual ~TimedOffer() = default;

    // Binds the timer record of the record store (which must be loaded).
    void Initialise();

    bool IsAvailable() const;
    // Time until the offer is back (zero or less when it is available).
    TimeSpan TimeLeft() const;
    // Empty while available; "hh:mm:ss" from one hour left, "mm:ss" below.
    std::string TimerText() const;
    // Asks for the ad, restarts the timer and grants. Ignored while unavailable.
    bool Click(AdsManager* ads, std::string_view placement, const Grant& grant);

    const std::string& RecordName() const { return _recordName; }
    CurrencyType Currency() const { return _currency; }
    std::int32_t Amount() const { return _amount; }
    int timerDurationInMinutes;

private:
    std::string _recordName;
    CurrencyType _currency;
    std::int32_t _amount;
    SimpleLongSave* _save = nullptr;
};

// `amount` of Money every `timerDurationInMinutes`.
class FreeCashTimerOffer final : public TimedOffer {
public:
    static constexpr std::string_view RecordName = "Free Cash Timer";
    explicit FreeCashTimerOffer(std::int32_t amount = 5, int minutes = 240)
        : TimedOffer(std::string(RecordName), CurrencyType::Money, amount, minutes) {}
};

// `coinsAmount` of Coins every `timerDurationInMinutes`.
class FreeMoneyTimerOffer final : public TimedOffer {
public:
    static constexpr std::string_view RecordName = "Free Money Timer";
    explicit FreeMoneyTimerOffer(std::int32_t coinsAmount = 100, int minutes = 240)
        : TimedOffer(std::string(RecordName), CurrencyType::Coins, coinsAmount, minutes) {}
};

}  // namespace simmer
