// When interstitials are shown: the level gate, the timer rule and the forced rule.
#include "mobiletools/ads/AdsFixture.h"

#include "save/DateUtils.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Asks the facade for interstitials and counts the Show calls that reach the scripted service. A
// show needs a displayed level of at least 6, which the fixture's 10 satisfies, and then either
// the timer rule or the forced rule. Tests usually call Boot to have both ads loaded, then move
// the clock or the stored keys and ask. A shown ad or a reward starts the timer over, so the order
// of requests within a test matters.
class InterstitialPolicyTest : public AdsFixture {
protected:
    // Runs before the test body makes the manager, so the manager starts with the forced rule off
    // and a 180 s timer.
    void SetUp() override {
        Keys::SetForceInter(false);
        Keys::SetInterTimer(180.0f);
    }
};

TEST_F(InterstitialPolicyTest, LevelsBelowSixNeverShowAnInterstitialWhateverTheTimersSay) {
    Boot();
    world.clock.Advance(10000.0);
    Keys::SetForceInter(true);  // the forced rule would fire too
    Keys::SetForceInterEveryXLevels(2);
    world.prefs.SetInt(Keys::InterLevelCompletedKey, 4);
    // The manager reads `displayed` through the level source on each request, so the fixture's
    // member itself serves as the loop counter.
    for (displayed = 0; displayed <= 5; ++displayed) {
        manager->ShowInterstitial();
    }
    EXPECT_EQ(InterShows(), 0);
    displayed = 6;
    // Only the level has changed since the refusals, so the gate alone was holding the ad back.
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 1);
}

TEST_F(InterstitialPolicyTest, TimerRuleNeedsStrictlyMoreThanTheTimerSinceStart) {
    ScopedLogCapture log;
    Boot();  // 5.1 s of the run have passed
    // Brings the run to exactly 180 s, the boundary that must still be refused.
    world.clock.Advance(180.0 - 5.1);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 0);
    EXPECT_TRUE(log.Contains("Seconds pass: 180, 180"));

    world.clock.Advance(1.0);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 1);
    EXPECT_TRUE(log.Contains("Seconds pass: 181, 180"));

    // Showing one starts the timer again: play, quit, play 20 s later shows no second one.
    ads->Hide(AdFormatKind::Interstitial, InterId);
    // Loads a new ad, so the refusal below comes from the timer and not from an empty unit.
    ads->FinishLoad(AdFormatKind::Interstitial, InterId);
    world.clock.Advance(20.0);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 1);
    EXPECT_TRUE(log.Contains("Seconds pass: 20, 180"));
    world.clock.Advance(161.0);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 2) << "181 s after the last one";
}

TEST_F(InterstitialPolicyTest, ARewardInBetweenRestartsTheTimer) {
    Boot();
    // Past the 180 s timer, so without the reward the interstitial would be shown.
    world.clock.Advance(200.0);
    manager->ShowRewarded("Level Double Reward");
    ads->Reward(RewardedId);
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 0);
    EXPECT_EQ(DateUtils::SecondsSince(ApplovinController::TimerKey), 0);
}

TEST_F(InterstitialPolicyTest, ForcedRuleFiresOnMultiplesOfNAndRestartsTheTimer) {
    Boot();
    Keys::SetForceInter(true);
    Keys::SetForceInterEveryXLevels(2);
    // About 65 s with Boot's share, well under 180, so only the forced rule can show an ad here.
    world.clock.Advance(60.0);

    world.prefs.SetInt(Keys::InterLevelCompletedKey, 5);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 0) << "5 is not a multiple of 2 and the timer has not run out";

    world.prefs.SetInt(Keys::InterLevelCompletedKey, 4);
    manager->ShowInterstitial();
    EXPECT_EQ(InterShows(), 1);
    EXPECT_EQ(DateUtils::SecondsSince(ApplovinController::TimerKey), 0);
}

TEST_F(InterstitialPolicyTest, ForcedRuleEdgeIntervals) {
    Boot();
    Keys::SetForceInter(true);
    struct Case {
        int completed, every;
        bool ready;
    };
    // n = 0 leaves the remainder at c; n = -1 gives 0; c below n never fires.
    for (const Case& c :
         {Case{0, 0, true}, Case{3, 0, false}, Case{7, -1, true}, Case{1, 2, false}, Case{6, 3, true}}) {
        world.prefs.SetInt(Keys::InterLevelCompletedKey, c.completed);
        Keys::SetForceInterEveryXLevels(c.every);
        // Asks without showing, since a show would use up the ad and restart the timer between
        // cases. Only Boot's 5.1 s have passed, so the timer rule adds nothing: 6 with n = 3 is
        // ready purely because the remainder is 0.
        EXPECT_EQ(Controller().IsInterstitialReady(), c.ready) << "c=" << c.completed << " n=" << c.every;
    }
}

TEST_F(InterstitialPolicyTest, NothingIsReadyBeforeTheUnitsAreAskedToLoad) {
    // Boot is avoided because it runs straight past the delay this test looks into.
    Make();
    manager->Start();
    EXPECT_EQ(ads->LastConsent(), false);
    ads->CompleteInitialize();
    ads->SetReady(AdFormatKind::Interstitial, InterId, true);
    // Satisfies the timer rule without shortening the load delay, which only world.Run counts
    // down: nothing at 4.9 s, one load per format by 5.1 s.
    world.clock.Advance(1000.0);
    world.Run(4.9);
    EXPECT_FALSE(Controller().IsInterstitialReady());
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Interstitial), 0);
    world.Run(0.2);
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Interstitial), 1);
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Rewarded), 1);
    EXPECT_TRUE(Controller().IsInterstitialReady());
}

TEST_F(InterstitialPolicyTest, TheTimerAndTheAdLogSurviveARestartAndTheTimerRestartsAtStart) {
    Boot();
    world.clock.Advance(300.0);
    manager->ShowInterstitial();
    ASSERT_EQ(InterShows(), 1);
    world.clock.Advance(50.0);
    // Only the manager goes; `world` and its saved data stay for the next one. `ads` dangles until
    // Make sets it again.
    manager.reset();

    // Made apart from Boot, so the saved values can be read before Start restarts the timer.
    Make();
    EXPECT_EQ(Controller().save.File().inter.watched, 1);
    EXPECT_EQ(Controller().save.File().lastAdsShowed, AdsType::Interstitial);
    EXPECT_FALSE(Controller().save.File().DoNotSend);
    EXPECT_GE(DateUtils::SecondsSince(ApplovinController::TimerKey), 50) << "counted from the last show";
    Boot();
    // Boot keeps the existing manager and runs 5.1 s after Start; without the restart at least 55
    // s would have been counted.
    EXPECT_LE(DateUtils::SecondsSince(ApplovinController::TimerKey), 6);
}

}  // namespace
}  // namespace simmer::testing
