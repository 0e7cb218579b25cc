/*
 * Derives an offer's state from one saved start time: TimeLeft compares it with the clock, and
 * availability and the timer text both follow from that. Click stores a new start time and then
 * grants.
 */
#include "MobileTools/SDK/Applovin/Offers/TimedOffer.h"

#include "save/DateUtils.h"
#include "save/SaveController.h"
#include "shell/flow/AdsManager.h"
#include "shell/lives/CountdownFormat.h"

namespace simmer {

TimedOffer::TimedOffer(std::string recordName, CurrencyType currency, std::int32_t amount, int minutes)
    : timerDurationInMinutes(minutes), _recordName(std::move(recordName)), _currency(currency), _amount(amount) {}

void TimedOffer::Initialise() {
    _save = SaveController::GetSaveObject<SimpleLongSave>(_recordName);
}

TimeSpan TimedOffer::TimeLeft() const {
    const std::int64_t duration = static_cast<std::int64_t>(timerDurationInMinutes) * DateTime::TicksPerMinute;
    DateTime start;
    // A fresh record (zero) or an unreadable one makes the offer available at once.
    if (_save == nullptr || _save->value == 0 || !DateUtils::TryFromBinary(_save->value, start)) {
        // Any negative value means available, so one tick below zero is enough.
        return TimeSpan{-1};
    }
    // Both times are compared in UTC, so a change of time zone does not shift the timer. With 240
    // minutes and 239 passed, 1 minute is left.
    const std::int64_t passed = DateUtils::LocalNow().UtcTicks() - start.UtcTicks();
    return TimeSpan{duration - passed};
}

bool TimedOffer::IsAvailable() const {
    // Exactly zero left still counts as unavailable.
    return TimeLeft().ticks < 0;
}

std::string TimedOffer::TimerText() const {
    const TimeSpan left = TimeLeft();
    if (left.ticks < 0) {
        return {};
    }
    // One hour left shows as 01:00:00, a second less as 59:59.
    return FormatCountdown(left.ticks >= DateTime::TicksPerHour ? "{0:hh\\:mm\\:ss}" : "{0:mm\\:ss}", left);
}

bool TimedOffer::Click(AdsManager* ads, std::string_view placement, const Grant& grant) {
    // An unbound offer reports itself available, so the record is checked separately before it is
    // written.
    if (!IsAvailable() || _save == nullptr) {
        return false;
    }
    if (ads != nullptr) {
        ads->ShowRewarded(placement);
    }
    // The timer restarts before the grant runs, so code called by the grant already sees the offer
    // as taken.
    _save->value = DateUtils::ToBinary(DateUtils::LocalNow());
    SaveController::MarkAsSaveIsRequired();
    if (grant) {
        grant(_currency, _amount);
    }
    return true;
}

}  // namespace simmer
