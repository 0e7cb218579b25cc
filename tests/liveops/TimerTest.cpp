// The countdown component and its view: frames count it down to zero, it expires once, and the
// view reads minutes and seconds, with the hours part from one hour on.
#include <gtest/gtest.h>

#include <vector>

#include "GameModules/CoreGame/Timers/Timer.h"
#include "GameModules/CoreGame/Timers/TimerUI.h"
#include "platform/ui/Label.h"
#include "utilities/Log.h"

namespace simmer::CoreGame::Timers {
namespace {

TEST(TimerTest, CountsDownWhilePlayingLandsOnZeroAndExpiresOnce) {
    ScopedLogCapture log;
    Timer timer;
    std::vector<double> shown;
    int expired = 0;
    auto display = timer.OnDisplay.Subscribe([&](TimeSpan span) { shown.push_back(span.count()); });
    auto expire = timer.OnExpire.Subscribe([&] { ++expired; });
    timer.SetDurationSec(65);
    timer.Update(1.0f);
    EXPECT_TRUE(shown.empty()) << "paused from the start";
    EXPECT_EQ(timer.min, 1);
    EXPECT_EQ(timer.sec, 5);

    timer.SetDuration(TimeSpan(1.0));
    timer.Play();
    for (int frame = 0; frame < 5; ++frame) {
        timer.Update(0.3f);
    }
    // 0.7, 0.4, 0.1, then 0 rather than below it, then the expiry.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NEAR(shown[2], 0.1, 1e-6);
    EXPECT_EQ(shown[3], 0.0);
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(log.Count(std::string(Timer::ReachedZeroMessage)), 1);
    timer.Update(0.3f);
    EXPECT_EQ(expired, 1) << "paused once expired";
}

TEST(TimerTest, TheViewShowsMinutesAndSecondsAndTheHoursPartFromOneHourOn) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{7 * 60 + 5, "07:05"}, Case{3600 + 7 * 60 + 5, "01:07:05"}, Case{59.9, "00:59"},
                          Case{86400 + 3600 + 3, "01:00:03"}, Case{0.0, "00:00"}}) {
        EXPECT_EQ(TimerUI::Format(TimeSpan(c.seconds)), c.text) << c.seconds;
    }
    TimerUI view;
    Timer timer;
    view.BoundToTimer(timer);
    view.FullMode();
    EXPECT_TRUE(view.fullContainer->IsActiveSelf());
    timer.SetDurationSec(3600 + 10);
    timer.Play();
    timer.Update(0.5f);
    EXPECT_EQ(view.txt->Text(), "01:00:09");
    EXPECT_TRUE(view.timerContainer->IsActiveSelf());
    EXPECT_FALSE(view.fullContainer->IsActiveSelf());
}

}  // namespace
}  // namespace simmer::CoreGame::Timers
