// Reminders on the fake clock: fire times, one schedule per absence and cancel on return.
#include <gtest/gtest.h>

#include "MobileTools/Notifications/NotifyManager.h"
#include "platform/core/Clock.h"
#include "platform/services/FakeLocalNotifications.h"
#include "utilities/Random.h"

namespace simmer {
namespace {

// Checks which reminders are pending after the app is left, and that a return clears them, against
// a fake clock and a fake notification service. World joins the fakes to a manager whose callbacks
// read its plain fields, so a test sets lives, cooking or ovenSeconds and then reports a pause, a
// focus loss or a quit. Ready has to come before that, since it fills in the reminders and runs
// Init. The last test builds its own manager to vary the maximum lives and the refill time that
// World fixes.
DateTime LocalAt(int hour, int minute) {
    CivilTime c;
    c.year = 2026;
    c.month = 3;
    c.day = 2;
    c.hour = hour;
    c.minute = minute;
    return DateTime::FromCivil(c, DateTimeKind::Local, 2 * DateTime::TicksPerHour);
}

// The manager is declared last because members are built in declaration order and it takes
// notifications, clock and random. Its callbacks capture this, so a copied or moved World would go
// on reading the old one.
struct World {
    explicit World(DateTime start) : clock(start) {}
    FakeLocalNotifications notifications;
    FakeWallClock clock;
    Random random{7};
    int lives = 5;
    bool cooking = false;
    double ovenSeconds = 0.0;
    NotifyManager manager{
        notifications,
        clock,
        random,
        {[this] { return lives >= 5; }, [] { return 5; }, [this] { return lives; }, [] { return 30; }}};

    World& Ready() {
        // The last value is the local hour of a daily reminder, 9 and 19 here; the oven and lives
        // reminders take their time from the callbacks instead.
        manager.morning = {"Morning", {"a", "b"}, 9};
        manager.evening = {"Evening", {"c"}, 19};
        manager.cookComplete = {"Cooked", {"d"}, 0};
        manager.lifeRecharge = {"Lives", {"e"}, 0};
        manager.Init({[this] { return !cooking; }, [this] { return ovenSeconds; }});
        return *this;
    }
    // Minutes from now to the pending reminder of the channel, -1 when none.
    int MinutesTo(std::string_view channel) const {
        for (const auto& n : notifications.Pending()) {
            if (n.channelId == channel) {
                return static_cast<int>((n.fireTime.UtcTicks() - clock.Now().UtcTicks()) / DateTime::TicksPerMinute);
            }
        }
        return -1;
    }
};

TEST(NotifyManagerTest, DailyRemindersFireAtTheNextOccurrenceOfTheirHour) {
    struct Case {
        int hour, minute, morning, evening;
    };
    // At 9:00 sharp the morning reminder moves a whole day on, 1440 minutes. At 20:15 both hours
    // are past, so 9:00 is 12 h 45 min away, 765 minutes.
    for (const Case& c : {Case{7, 30, 90, 690}, Case{9, 0, 1440, 600}, Case{20, 15, 765, 1365}}) {
        World w(LocalAt(c.hour, c.minute));
        w.Ready().manager.OnApplicationPause(true);
        EXPECT_EQ(w.MinutesTo(NotifyManager::MorningChannel), c.morning) << c.hour << ":" << c.minute;
        EXPECT_EQ(w.MinutesTo(NotifyManager::EveningChannel), c.evening) << c.hour << ":" << c.minute;
    }
}

TEST(NotifyManagerTest, LivesAndOvenRemindersOnlyWhenSomethingIsPending) {
    World w(LocalAt(12, 0));
    w.Ready().manager.OnApplicationFocus(false);
    EXPECT_EQ(w.MinutesTo(NotifyManager::LifeRechargeChannel), -1);
    EXPECT_EQ(w.MinutesTo(NotifyManager::CookCompleteChannel), -1);
    // The return lets the next focus loss schedule again; without it the second absence would
    // count as part of the first.
    w.manager.OnApplicationFocus(true);

    w.lives = 3;
    w.cooking = true;
    w.ovenSeconds = 3600 + 25 * 60 + 59;  // 1:25:59 → 85 minutes
    w.manager.OnApplicationFocus(false);
    // Two of five lives are missing, at 30 minutes each.
    EXPECT_EQ(w.MinutesTo(NotifyManager::LifeRechargeChannel), 60);
    EXPECT_EQ(w.MinutesTo(NotifyManager::CookCompleteChannel), 85);
    ASSERT_TRUE(w.notifications.HasChannel("lifeRecharge"));
    EXPECT_EQ(w.notifications.channels.back().importance, NotificationImportance::High);
    EXPECT_EQ(w.notifications.channels.back().name, w.notifications.channels.back().id);
}

TEST(NotifyManagerTest, LeavingInOneMoveSchedulesOnceAndReturningCancelsAll) {
    World w(LocalAt(12, 0));
    w.lives = 4;
    w.Ready();
    const int cancelsAtInit = w.notifications.cancelAllCount;
    EXPECT_EQ(cancelsAtInit, 1) << "an earlier run's reminders are cancelled at start";
    w.manager.OnApplicationPause(true);
    w.manager.OnApplicationFocus(false);
    w.manager.OnApplicationQuit();
    EXPECT_EQ(w.notifications.sent.size(), 3u);  // morning, evening, lives
    w.manager.OnApplicationFocus(true);
    EXPECT_TRUE(w.notifications.Pending().empty());
    EXPECT_FALSE(w.manager.hasBeenSended);
    w.manager.OnApplicationPause(true);
    EXPECT_EQ(w.notifications.Pending().size(), 3u);
    // The sent list also keeps cancelled reminders, so two absences of three give 6 while Pending
    // holds only the latest 3.
    EXPECT_EQ(w.notifications.sent.size(), 6u);
}

TEST(NotifyManagerTest, NothingIsScheduledForNowOrThePast) {
    struct Case {
        const char* what;
        int maxLives, lives, restoreMinutes;
        double ovenSeconds;
    };
    // Lives not loaded yet read as 0 of 0 (a quit on a fresh install while the licence popup is
    // up); the oven cases are under a minute left and already overdue.
    for (const Case& c : {Case{"lives not loaded", 0, 0, 30, 0.0}, Case{"no refill time", 5, 3, 0, 0.0},
                          Case{"oven nearly done", 5, 5, 30, 45.0}, Case{"oven overdue", 5, 5, 30, -120.0}}) {
        FakeLocalNotifications notifications;
        FakeWallClock clock(LocalAt(12, 0));
        Random random{7};
        // With 0 of 0 lives the first callback answers "not full", so fullness alone cannot hold
        // the reminder back in that case.
        NotifyManager manager{notifications,
                              clock,
                              random,
                              {[&c] { return c.lives >= c.maxLives && c.maxLives > 0; }, [&c] { return c.maxLives; },
                               [&c] { return c.lives; }, [&c] { return c.restoreMinutes; }}};
        manager.morning = {"Morning", {"a"}, 9};
        manager.evening = {"Evening", {"c"}, 19};
        // Exactly 0.0 stands for an idle oven, so 45 and -120 seconds both count as cooking.
        manager.Init({[&c] { return c.ovenSeconds == 0.0; }, [&c] { return c.ovenSeconds; }});
        manager.OnApplicationQuit();
        ASSERT_EQ(notifications.sent.size(), 2u) << c.what << ": only the two daily reminders";
        for (const auto& n : notifications.sent) {
            EXPECT_GT(n.fireTime.UtcTicks(), clock.Now().UtcTicks()) << c.what;
        }
    }
}

}  // namespace
}  // namespace simmer
