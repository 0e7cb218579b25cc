// The analytics senders on recorded service calls: event names, parameters and when each is sent.
#include <gtest/gtest.h>

#include "MobileTools/SDK/Adjust/AdjustLevelComplete.h"
#include "MobileTools/SDK/Analytics.h"
#include "MobileTools/SDK/ByteBrew/ByeBrewAdsRevenue.h"
#include "MobileTools/SDK/ByteBrew/ByteBrewProgression.h"
#include "MobileTools/SDK/Facebook/FacebookController.h"
#include "MobileTools/SDK/Firebase/FirebaseAdRevenue.h"
#include "MobileTools/SDK/Firebase/FirebaseLevelEvents.h"
#include "MobileTools/SDK/Firebase/FirebasePlaytime.h"
#include "MobileTools/SDK/Firebase/FirebaseSession.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/services/ads/IAdMediation.h"
#include "platform/services/analytics/FakeAnalytics.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/level/LevelController.h"

namespace simmer {
namespace {

// Does nothing when asked to load or show and always reports ready. The tests raise the callbacks
// of the interstitial and rewarded members themselves, so they decide the moment and the revenue
// of each one.
class StubMediation final : public IAdMediation {
public:
    void Initialize(bool) override {}
    bool IsInitialized() const override { return true; }
    void Load(AdFormatKind, const std::string&) override {}
    bool IsReady(AdFormatKind, const std::string&) const override { return true; }
    void Show(AdFormatKind, const std::string&, const std::string&) override {}
};

// Builds the tokens through the settings text, so the parsing is exercised too. Level and
// ingredient tokens are key=value pairs; the two login lists are plain and looked up by position.
// Levels 2, 3, 4 and 6 have no token on purpose.
AdjustTokens Tokens() {
    Settings s;
    s.Set("adjustLevelTokens", "1=lv0001,5=lv0005,7=lv0007");
    s.Set("adjustLevelCompleteToken", "lvlany");
    s.Set("adjustLoginCollectedTokens", "dcol01,dcol02");
    s.Set("adjustLoginDayTokens", "dlog00,dlog01");
    s.Set("adjustIngredientTokens", "Egg=ing001,Milk=ing002");
    return AdjustTokens::FromSettings(s);
}

AdInfo Revenue(double value) {
    AdInfo info;
    info.networkName = "Net";
    info.adUnitIdentifier = "unit-1";
    info.adFormat = "INTER";
    info.revenue = value;
    return info;
}

class SendersTest : public ::testing::Test {
protected:
    // Declared before analytics, which is constructed from it.
    FakeAnalytics sink;
    Analytics analytics{sink, Tokens()};
};

TEST_F(SendersTest, LevelCompletionReachesEveryServiceWithItsOneBasedNumber) {
    // The senders hear the level events from the moment they are constructed, so they must exist
    // before the first Raise and stay alive until the last.
    FirebaseLevelEvents firebase(analytics, 0.0);
    AdjustLevelComplete adjust(analytics);
    ClearCacheData clearCache(analytics);
    ByteBrewProgression byteBrew(analytics);

    // The event carries a zero-based index: 5 is reported as level 6.
    LevelController::OnLevelComplete.Raise(5);  // level 6: no level-specific token
    EXPECT_EQ(sink.Count("firebase", "Complete_level_6"), 1);
    EXPECT_EQ(sink.Count("adjust", "lvlany"), 1);
    // Exactly one Adjust event: the general token alone, because the list has entries for 1, 5 and
    // 7 but not for 6.
    EXPECT_EQ(sink.Of("adjust").size(), 1u);
    // Index 4 is level 5, which does have its own token, lv0005.
    LevelController::OnLevelComplete.Raise(4);
    EXPECT_EQ(sink.Count("adjust", "lv0005"), 1);

    const auto progression = sink.Of("bytebrew");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0].parameters, (std::vector<AnalyticsParameter>{{"type", std::string("completed")},
                                                                          {"environment", std::string("BasicLevels")},
                                                                          {"stage", std::string("6")}}));
    // Two completions came before, so the start and the failure are entries 2 and 3 of the
    // ByteBrew list.
    LevelController::OnLevelStart.Raise(0);
    LevelController::OnLevelFail.Raise(0);
    EXPECT_EQ(std::get<std::string>(sink.Of("bytebrew")[2].parameters[0].value), "started");
    EXPECT_EQ(std::get<std::string>(sink.Of("bytebrew")[3].parameters[0].value), "failed");
}

TEST_F(SendersTest, FailsPerLevelWaitsATenthOfASecondAndCompleteTimeCountsSeconds) {
    // The second argument is the time from which the level's duration is counted.
    FirebaseLevelEvents firebase(analytics, 10.0);
    firebase.Update(10.0);
    firebase.Lose();
    // The loss was reported at 10.0, so 10.05 is half way through the 0.1 s wait and nothing may
    // be sent yet; 10.1 is the first update that sends it.
    firebase.Update(10.05);
    EXPECT_EQ(sink.Count("firebase", "FailsPerLevel"), 0);
    firebase.Update(10.1);
    EXPECT_EQ(sink.Count("firebase", "FailsPerLevel"), 1);
    // 55.7 - 10.0 = 45.7 s is reported as 45: the fraction is dropped, not rounded. The level
    // number in this event stays zero-based, and both parameters are named "Number", so their
    // order tells them apart.
    firebase.Update(55.7);
    firebase.LevelComplete(0);
    const auto events = sink.Of("firebase");
    const AnalyticsEvent& time = events.back();
    EXPECT_EQ(time.name, "LevelCompleteTime");
    EXPECT_EQ(time.parameters,
              (std::vector<AnalyticsParameter>{{"Number", std::int64_t{0}}, {"Number", std::int64_t{45}}}));
}

TEST_F(SendersTest, RevenueCallbacksWithinOneSecondCountOnce) {
    StubMediation ads;
    GameTime time;
    FirebaseAdRevenue firebase(analytics, ads, time);
    ByeBrewAdsRevenue byteBrew(analytics, ads, time);
    // The window is measured in unscaled time, which the test sets by hand.
    time.unscaledTime = 100.0;
    ads.interstitial.onRevenuePaid.Raise("unit-1", Revenue(0.02));
    time.unscaledTime = 100.5;
    ads.interstitial.onRevenuePaid.Raise("unit-1", Revenue(0.02));
    EXPECT_EQ(sink.Count("firebase", "ad_impression"), 1);
    const AnalyticsEvent impression = sink.Of("firebase")[0];
    EXPECT_EQ(impression.parameters, (std::vector<AnalyticsParameter>{{"ad_platform", std::string("AppLovin")},
                                                                      {"ad_source", std::string("Net")},
                                                                      {"ad_unit_name", std::string("unit-1")},
                                                                      {"ad_format", std::string("INTER")},
                                                                      {"value", 0.02},
                                                                      {"currency", std::string("USD")}}));
    // A dropped callback still moves the window: 1.4 s after the first, 0.9 s after the second.
    time.unscaledTime = 101.4;
    // This rewarded callback is dropped because of the interstitial one at 100.5, so both ad kinds
    // share one window for Firebase.
    ads.rewarded.onRevenuePaid.Raise("unit-2", Revenue(0.03));
    EXPECT_EQ(sink.Count("firebase", "ad_impression"), 1);
    // 1.6 s after the last callback, so the window has passed and the second impression is sent.
    time.unscaledTime = 103.0;
    ads.rewarded.onRevenuePaid.Raise("unit-2", Revenue(0.03));
    EXPECT_EQ(sink.Count("firebase", "ad_impression"), 2);

    // ByteBrew shares one window across the displayed interstitial and rewarded revenue.
    EXPECT_EQ(sink.Count("bytebrew", "ad"), 2);
    // The display at 110.0 sends one event, and the rewarded revenue 0.8 s later falls inside the
    // window, so the count goes from 2 to 3 and not to 4.
    time.unscaledTime = 110.0;
    ads.interstitial.onDisplayed.Raise("unit-1", Revenue(0.0));
    time.unscaledTime = 110.8;
    ads.rewarded.onRevenuePaid.Raise("unit-2", Revenue(0.05));
    EXPECT_EQ(sink.Count("bytebrew", "ad"), 3);
}

TEST_F(SendersTest, FacebookRevenueBuckets) {
    StubMediation ads;
    FacebookController facebook(analytics, ads);
    EXPECT_EQ(sink.Count("facebook", FacebookController::AppOpenEvent), 1);
    struct Case {
        bool rewarded;
        double revenue;
        const char* event;
    };
    // Interstitial revenue goes to the nearest threshold: 7.4 is 2.4 from 5 and 2.6 from 10, while
    // 7.6 is closer to 10. Rewarded revenue is not placed by its face value: the same 0.04 gives a
    // different event for each kind, and a rewarded 9.0 lands on 50.
    for (const Case& c : {Case{true, 0.04, "ad_revenue_0_4_usd"}, Case{false, 0.04, "ad_revenue_0_usd"},
                          Case{false, 0.05, "ad_revenue_0_usd"},  // a tie keeps the earlier threshold
                          Case{false, 0.5, "ad_revenue_0_5_usd"}, Case{false, 7.4, "ad_revenue_5_usd"},
                          Case{false, 7.6, "ad_revenue_10_usd"}, Case{true, 9.0, "ad_revenue_50_usd"}}) {
        // Removes the app-open event and the previous case's event, so that the size check sees
        // this case alone.
        sink.events.clear();
        (c.rewarded ? ads.rewarded : ads.interstitial).onRevenuePaid.Raise("u", Revenue(c.revenue));
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0].name, c.event) << c.revenue << (c.rewarded ? " rewarded" : " interstitial");
    }
}

TEST_F(SendersTest, DailyLoginAndBasketTokens) {
    analytics.DailyRewardCollected(0);  // day 1: value -1
    EXPECT_TRUE(sink.events.empty());
    // Collected rewards are shifted by one: day index 1 takes the first token, dcol01, and index 0
    // has none. Logins are not shifted: index 1 takes the second token, dlog01.
    analytics.DailyRewardCollected(1);  // day 2: collectedTokens[0]
    analytics.DailyLogged(1);
    analytics.DailyLogged(7);  // past the list
    // Flour has no token. One basket event is expected, with the token of Milk, the first item,
    // although Egg has a token as well.
    analytics.BasketPurchased({{"Milk", "Milk"}, {"Flour", "Flour"}, {"Egg", "Egg"}});
    std::vector<std::string> names;
    for (const auto& e : sink.events) {
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"dcol01", "dlog01", "ing002"}));
}

TEST(SessionSendersTest, FirstSessionDurationOnlyInTheFirstRun) {
    FakeAnalytics sink;
    Analytics analytics(sink, {});
    // The preferences and the clock outlive the first sender, as storage does across a restart;
    // they are how the second sender can tell that it is not in the first run.
    MemoryPreferences prefs;
    FakeWallClock clock(DateTime::FromUnixSeconds(1'770'000'000));
    {
        FirebaseFirstSessionPlaytime first(analytics, prefs, clock);
        first.OnInit();
        clock.Advance(270.0);
        // Going to the background is enough to send the duration; 270 s is the time the clock
        // moved since OnInit.
        first.OnApplicationPause(true);
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0].name, "FirstSessionDuration");
        EXPECT_EQ(sink.events[0].parameters[0], (AnalyticsParameter{"Seconds", std::int64_t{270}}));
    }
    FirebaseFirstSessionPlaytime second(analytics, prefs, clock);
    second.OnInit();
    second.OnApplicationPause(true);
    second.OnApplicationQuit();
    // Neither the pause nor the quit of the second run adds an event.
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST(SessionSendersTest, PlaytimeIsReportedOnceWhenOldEnough) {
    FakeAnalytics sink;
    Analytics analytics(sink, {});
    MemoryPreferences prefs;
    FakeWallClock clock(DateTime::FromUnixSeconds(1'770'000'000));
    {
        auto daily = FirebasePlaytime::Daily(analytics, prefs, clock);
        auto day3 = FirebasePlaytime::Day3(analytics, prefs, clock);
        daily.OnInit();
        day3.OnInit();
        for (int i = 0; i < 650; ++i) {  // 13 s of fixed steps: two ticks
            daily.FixedUpdate(0.02f);
            day3.FixedUpdate(0.02f);
        }
        // Only whole ticks are stored: two ticks give 10 s, so a tick is 5 s and the remaining 3 s
        // are not counted.
        ASSERT_EQ(daily.File().days.size(), 1u);
        EXPECT_EQ(daily.File().days[0].totalSecondsPlayed, 10);
    }
    struct Step {
        double days;
        int dailyEvents;
        int day3Events;
    };
    // The days add up from row to row: the launches happen 0.5, 1.5, 3.5 and 8.5 days after the
    // play time was recorded. The counts are totals too, so a 1 that stays 1 means the report was
    // not repeated.
    for (const Step& step : {Step{0.5, 0, 0}, Step{1.0, 1, 0}, Step{2.0, 1, 1}, Step{5.0, 1, 1}}) {
        clock.Advance(step.days * 86400.0);
        // New objects on the same preferences act as a new launch; OnInit is where an old enough
        // record is reported.
        auto daily = FirebasePlaytime::Daily(analytics, prefs, clock);
        auto day3 = FirebasePlaytime::Day3(analytics, prefs, clock);
        daily.OnInit();
        day3.OnInit();
        EXPECT_EQ(sink.Count("firebase", "DailyPlayTime"), step.dailyEvents) << step.days;
        EXPECT_EQ(sink.Count("firebase", "Day3PlayTime"), step.day3Events) << step.days;
    }
    EXPECT_EQ(sink.events[0].parameters[0], (AnalyticsParameter{"Seconds", std::int64_t{10}}));
}

}  // namespace
}  // namespace simmer
