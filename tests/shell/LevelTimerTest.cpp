// The level timer's text and its counting.
#include <gtest/gtest.h>

#include "shell/screens/LevelTimer.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// The text is the elapsed time plus one second, cut down to whole seconds: 59.5 becomes 60.5, then
// 60, shown as 01:00, while 58.9 gives 59.9 and stays at 00:59.
TEST(LevelTimer, ShowsElapsedPlusOneSecondAsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "00:01"},  {0.99f, "00:01"},  {1.0f, "00:02"},   {58.9f, "00:59"},
        {59.5f, "01:00"}, {119.0f, "02:00"}, {600.0f, "10:01"},
    };
    for (const Case& c : cases) {
        LevelTimer timer;
        timer.timer = c.seconds;
        EXPECT_EQ(timer.GetTime(), c.text) << c.seconds;
    }
}

TEST(LevelTimer, CountsOnlyWhilePlayingAndLogsTheTimeWhenStopped) {
    LevelTimer timer;
    timer.Update(5.0f);  // a fresh timer is stopped
    EXPECT_EQ(timer.timer, 0.0f);
    timer.Play();
    // 119 updates of 0.5 add up to 59.5 with no rounding error, since halves are exact in a float.
    // The logged text relies on that.
    for (int i = 0; i < 119; ++i) {
        timer.Update(0.5f);
    }
    EXPECT_EQ(timer.GetTime(), "01:00");
    ScopedLogCapture log;
    timer.Stop();
    EXPECT_TRUE(log.Contains("Level completed in: 59.5 seconds"));
    timer.Update(3.0f);
    EXPECT_FLOAT_EQ(timer.timer, 59.5f);
    timer.Reset();
    EXPECT_EQ(timer.GetTime(), "00:01");
}

}  // namespace
}  // namespace simmer
