#pragma once
// The reminders: scheduled when the player leaves (pause, focus loss or quit), at most once per
// absence, and all cancelled when the player returns, so only the latest absence's can fire.
//   morning / evening: at the next `hour`:00 local time (tomorrow when that moment has passed);
//   cookComplete: when the oven is cooking, after its remaining hours and minutes;
//   lifeRecharge: when lives are below the maximum, after the minutes to refill them all.
#include <functional>
#include <string_view>

#include "MobileTools/Notifications/NotificationData.h"

namespace simmer {

class ILocalNotifications;
class IWallClock;
class Random;

class NotifyManager {
public:
    static constexpr std::string_view MorningChannel = "daily_reminder";
    static constexpr std::string_view EveningChannel = "evening_reminder";
    static constexpr std::string_view CookCompleteChannel = "cookComplete";
    static constexpr std::string_view LifeRechargeChannel = "lifeRecharge";

    // What the reminders read from the oven.
    struct Oven {
        std::function<bool()> NotCooking;
        std::function<double()> TimeRemainSeconds;
    };
    // What they read from the lives.
    struct Lives {
        std::function<bool()> IsMaxLives;
        std::function<int()> MaxLives;
        std::function<int()> Lives;
        std::function<int()> LifeRestoreMinutes;
    };

    NotificationData morning;
    NotificationData evening;
    NotificationData cookComplete;
    NotificationData lifeRecharge;
    bool hasBeenSended = false;

    NotifyManager(ILocalNotifications& notifications, const IWallClock& clock, Random& random, Lives lives);

    // Keeps the oven (empty functions: no oven yet) and cancels whatever an earlier run scheduled.
    void Init(Oven oven);
    void SetOven(Oven oven) { _oven = std::move(oven); }

    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit() { SendAll(); }

    void Cancel();
    void SendAll();
    // Whole minutes from now to the next `hour`:00 local time; a moment already reached is tomorrow.
    int MinutesUntilHour(int hour) const;

private:
    void Schedule(const NotificationData& data, std::string_view channel, int minutes);

    ILocalNotifications& _notifications;
    const IWallClock& _clock;
    Random& _random;
    Lives _lives;
    Oven _oven;
};

}  // namespace simmer
