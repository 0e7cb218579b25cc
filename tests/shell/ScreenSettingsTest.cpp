// The frame rate and sleep rule of the screen settings.
#include <gtest/gtest.h>

#include "platform/services/FakeScreenService.h"
#include "shell/flow/ScreenSettings.h"

namespace simmer {
namespace {

TEST(ScreenSettings, FollowsTheDisplayWhenAutomaticElseTheDefault) {
    struct Case {
        bool automatic;
        double display;
        int expected;
    };
    // Halves round to the even number, which is why 59.5 and 60.5 both give 60. A display rate of
    // 0 falls back to the default of 45, as does turning the automatic rate off.
    const Case cases[] = {
        {true, 60.0, 60},   {true, 59.5, 60}, {true, 60.5, 60},
        {true, 144.0, 144}, {true, 0.0, 45},  // unknown display rate
        {false, 120.0, 45},
    };
    for (const Case& c : cases) {
        ScreenSettings settings;
        settings.setFrameRateAutomatically = c.automatic;
        settings.defaultFrameRate = 45;
        EXPECT_EQ(settings.TargetFrameRate(c.display), c.expected) << c.automatic << " " << c.display;
    }
}

TEST(ScreenSettings, ApplyKeepsTheScreenAwakeOnlyWhenItMayNeverSleep) {
    FakeScreenService screen;
    screen.refreshRate = 90;
    ScreenSettings settings;
    // Untouched settings follow the display and never let the screen sleep, so the rate is 90 and
    // the screen is kept awake.
    EXPECT_EQ(settings.Apply(screen), 90);
    EXPECT_TRUE(screen.KeepAwake());
    settings.sleepTimeout = ScreenSettings::SystemSetting;
    settings.Apply(screen);
    EXPECT_FALSE(screen.KeepAwake());
    // Zero means that no battery rate is set, and the default rate is used in its place.
    settings.batterySaveFrameRate = 0;
    EXPECT_EQ(settings.BatterySaveRate(), settings.defaultFrameRate);
}

}  // namespace
}  // namespace simmer
