#include "MobileTools/Notifications/NotifyManager.h"

#include "platform/core/Clock.h"
#include "platform/services/DeviceServices.h"

namespace simmer {

NotifyManager::NotifyManager(ILocalNotifications& notifications, const IWallClock& clock, Random& random, Lives lives)
    : _notifications(notifications), _clock(clock), _random(random), _lives(std::move(lives)) {}

void NotifyManager::Init(Oven oven) {
    _oven = std::move(oven);
    Cancel();
}

void NotifyManager::OnApplicationPause(bool paused) {
    if (paused) {
        SendAll();
    } else {
        Cancel();
    }
}

void NotifyManager::OnApplicationFocus(bool focused) {
    if (focused) {
        Cancel();
    } else {
        SendAll();
    }
}

void NotifyManager::Cancel() {
    hasBeenSended = false;
    _notifications.CancelAll();
}

int NotifyManager::MinutesUntilHour(int hour) const {
    const DateTime now = _clock.Now();
    DateTime target = now.Date().AddTicks(static_cast<std::int64_t>(hour) * DateTime::TicksPerHour);
    // At 20:30, hour 9 gives 09:00 today, already past, so a day is added and the result is 750
    // minutes. At exactly 09:00 it is 1440, not 0.
    if (target.ticks <= now.ticks) {
        target = target.AddTicks(DateTime::TicksPerDay);
    }
    return static_cast<int>((target.ticks - now.ticks) / DateTime::TicksPerMinute);
}

void NotifyManager::SendAll() {
    // One departure can bring both a pause and a focus loss; the second must not schedule
    // everything again.
    if (hasBeenSended) {
        return;
    }
    hasBeenSended = true;
    Schedule(morning, MorningChannel, MinutesUntilHour(morning.hour));
    Schedule(evening, EveningChannel, MinutesUntilHour(evening.hour));
    // Calling an empty std::function throws, so both are tested before the oven is asked.
    if (_oven.NotCooking && _oven.TimeRemainSeconds && !_oven.NotCooking()) {
        const auto remain = static_cast<std::int64_t>(_oven.TimeRemainSeconds());
        // The hours and minutes parts of the remaining time; leftover seconds are not counted.
        const int minutes = static_cast<int>(remain / 3600 * 60 + (remain % 3600) / 60);
        Schedule(cookComplete, CookCompleteChannel, minutes);
    }
    if (_lives.IsMaxLives && !_lives.IsMaxLives()) {
        // With a maximum of 5, 3 lives left and 30 minutes each, the delay is 60 minutes.
        const int missing = _lives.MaxLives() - _lives.Lives();
        Schedule(lifeRecharge, LifeRechargeChannel, _lives.LifeRestoreMinutes() * missing);
    }
}

void NotifyManager::Schedule(const NotificationData& data, std::string_view channel, int minutes) {
    // A reminder for now or the past is no reminder: lives not loaded yet (a quit while the licence
    // popup is up), an oven with under a minute left, or a refill time of zero.
    if (minutes <= 0) {
        return;
    }
    const std::string id(channel);
    _notifications.RegisterChannel({id, id, id, NotificationImportance::High});
    LocalNotification n;
    n.channelId = id;
    n.title = data.title;
    n.text = data.Message(_random);
    n.fireTime = _clock.Now().AddTicks(static_cast<std::int64_t>(minutes) * DateTime::TicksPerMinute);
    _notifications.Send(n);
}

}  // namespace simmer
