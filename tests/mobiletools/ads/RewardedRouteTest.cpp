// Rewarded ads through the direct route and through the facade, including repeated and late
// notifications from the service.
#include "mobiletools/ads/AdsFixture.h"

#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Fires the scripted ad service's notifications by hand, in a chosen order, and checks what
// callers see on two routes: direct, through the controller's events, and the facade, whose true
// or false answers gather in a list. A test boots the ads, asks for a show, then plays reward,
// close or failure. Direct events arrive inside the notification itself, while facade answers need
// a frame to run. The direct listeners share one bag, so the first to fire also removes the other.
class RewardedRouteTest : public AdsFixture {
protected:
    // Direct-route listeners as the callers use them: subscribed after the call, both dropped
    // when either fires.
    void ListenDirect() {
        // Starting from zero with an empty bag lets a test call this again for a second round,
        // where expectations count only what came after the latest call.
        granted = failed = 0;
        direct.Clear();
        direct += Controller().OnRewardGranted.Subscribe([this] {
            ++granted;
            // The count is raised before the bag is cleared, since clearing drops the very
            // subscription that is running.
            direct.Clear();
        });
        direct += Controller().OnRewardDisplayFail.Subscribe([this] {
            ++failed;
            direct.Clear();
        });
    }
    SubscriptionBag direct;
    int granted = 0;
    int failed = 0;
};

TEST_F(RewardedRouteTest, DirectRouteWithoutAReadyAdDoesNothingAtAll) {
    Boot();
    // Boot leaves a rewarded ad ready to show, so readiness is withdrawn to reach the refusing
    // branch.
    ads->SetReady(AdFormatKind::Rewarded, RewardedId, false);
    int events = 0;
    auto a = Controller().OnRewardGranted.Subscribe([&] { ++events; });
    auto b = Controller().OnRewardDisplayFail.Subscribe([&] { ++events; });
    auto c = Controller().OnShowRewarded.Subscribe([&] { ++events; });
    Controller().ShowRewarded("SpinWheel");
    // Half a second of frames gives a deferred event time to arrive, so the zero below is not just
    // an early look.
    world.Run(0.5);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(RewardedShows(), 0);
    EXPECT_EQ(Controller().save.File().rewarded.watched, 0);
}

TEST_F(RewardedRouteTest, RewardThenCloseGrantsOnceAndTheCallerSeesNoFailure) {
    Boot();
    Controller().ShowRewarded("Reduce cooking time");
    ListenDirect();
    ASSERT_EQ(RewardedShows(), 1);
    EXPECT_EQ(ads->Calls().back().placement, "Reduce cooking time");
    // The watched count and the last shown kind are saved with the show request, before the
    // service reports display, reward or close.
    EXPECT_EQ(Controller().save.File().rewarded.watched, 1);
    EXPECT_EQ(Controller().save.File().lastAdsShowed, AdsType::Rewarded);
    ads->Displayed(AdFormatKind::Rewarded, RewardedId);
    ads->Reward(RewardedId);
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    EXPECT_EQ(granted, 1);
    // The grant has already emptied the bag, so this checks what the caller sees, not whether the
    // close raised an event.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Rewarded), 2) << "a new one loads after the close";
}

TEST_F(RewardedRouteTest, ClosedBeforeTheRewardFailsForBothRoutes) {
    Boot();
    RequestFacade();
    ListenDirect();
    ASSERT_EQ(RewardedShows(), 1);
    EXPECT_EQ(ads->Calls().back().placement, "rewarded");
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    EXPECT_TRUE(answers.empty()) << "the facade answers at the next frame";
    world.Frame(0.016f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(granted, 0);
}

TEST_F(RewardedRouteTest, FacadeCallsBackExactlyOnceWhateverTheServiceRepeats) {
    ScopedLogCapture log;
    Boot();
    int directGrants = 0;
    // A plain subscription instead of ListenDirect: that helper drops itself after the first event
    // and would hide a second grant.
    auto sub = Controller().OnRewardGranted.Subscribe([&] { ++directGrants; });
    RequestFacade();
    ads->Reward(RewardedId);
    ads->Reward(RewardedId);  // repeated
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    // The first close ended the show, so this close and the reward after it find none running.
    // Each of the three surplus notifications has its own message, hence three counts of 1.
    ads->Hide(AdFormatKind::Rewarded, RewardedId);  // after the page closed
    ads->Reward(RewardedId);                        // late
    world.Run(0.5);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(directGrants, 1);
    EXPECT_EQ(log.Count(std::string(ApplovinController::RepeatedRewardMessage)), 1);
    EXPECT_EQ(log.Count(std::string(ApplovinController::LateRewardedEndMessage)), 1);
    EXPECT_EQ(log.Count(std::string(ApplovinController::LateRewardMessage)), 1);
}

TEST_F(RewardedRouteTest, FacadeWithoutAReadyAdFailsNextFrameWithTheNetworkMessage) {
    Make();
    manager->Start();  // not initialised: nothing is ready
    // The argument decides whether the player is told: true shows the network message for 1.5 s,
    // false gives only the failed answer.
    RequestFacade(true);
    EXPECT_TRUE(answers.empty());
    world.Frame(0.016f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_TRUE(messages.IsShowing("Network error. Please try again later"));
    EXPECT_FLOAT_EQ(messages.Visible().back().duration, 1.5f);

    // Only one 16 ms frame has passed of the message's 1.5 s, so without clearing it would still
    // be there for the second check.
    messages.Clear();
    RequestFacade(false);
    world.Frame(0.016f);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(messages.IsShowing("Network error. Please try again later"));
}

TEST_F(RewardedRouteTest, DisplayFailureAndLoadFailureReachTheCallers) {
    Boot();
    RequestFacade();
    ListenDirect();
    ads->FailDisplay(AdFormatKind::Rewarded, RewardedId);
    world.Frame(0.016f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Rewarded), 2);

    // The first failure emptied the bag, so new listeners are needed. No show is running now, yet
    // a failing load still raises the fail event.
    ListenDirect();
    ads->FailLoad(AdFormatKind::Rewarded, RewardedId);
    EXPECT_EQ(failed, 1) << "a rewarded load failure is a reward failure";
}

TEST_F(RewardedRouteTest, AFailedLoadIsAskedAgainAfterAGrowingCappedDelay) {
    // The delay is 2 to the power of the attempt: 2, 8 and 64 s for attempts 1, 3 and 6. Attempt
    // 40 would be about 1.1e12 s without the cap.
    EXPECT_FLOAT_EQ(ApplovinController::RetryDelaySeconds(1), 2.0f);
    EXPECT_FLOAT_EQ(ApplovinController::RetryDelaySeconds(3), 8.0f);
    EXPECT_FLOAT_EQ(ApplovinController::RetryDelaySeconds(6), 64.0f);
    EXPECT_FLOAT_EQ(ApplovinController::RetryDelaySeconds(40), 64.0f) << "capped";

    Make();
    manager->Start();
    ads->CompleteInitialize();
    world.Run(5.1);
    const auto loads = [this] { return ads->CountCalls("Load", AdFormatKind::Rewarded); };
    ASSERT_EQ(loads(), 1);
    // "No Fill" over and over: each new attempt waits twice as long as the one before.
    for (const double wait : {2.0, 4.0, 8.0}) {
        ads->FailLoad(AdFormatKind::Rewarded, RewardedId);
        // Read after the failure, so a retry sent at once would already be in this number and the
        // later +1 would not be reached.
        const int before = loads();
        // The moment is checked from both sides: for the 4 s wait nothing may be sent by 3.8 s,
        // and one load must be out by 4.1 s.
        world.Run(wait - 0.2);
        EXPECT_EQ(loads(), before) << "not before " << wait << " s";
        world.Run(0.3);
        EXPECT_EQ(loads(), before + 1) << "after " << wait << " s";
    }
    // The fourth attempt fills: the wheel badge and the ad buttons have an ad again.
    ads->FinishLoad(AdFormatKind::Rewarded, RewardedId);
    EXPECT_TRUE(Controller().IsRewardedLoaded());
    // A fill starts the count over.
    ads->FailLoad(AdFormatKind::Rewarded, RewardedId);
    const int before = loads();
    // Back to the 2 s of a first attempt. Had the fill not reset the count, this fourth failure
    // would wait 16 s.
    world.Run(2.1);
    EXPECT_EQ(loads(), before + 1);
    // Interstitial units retry the same way, each on its own.
    ads->FailLoad(AdFormatKind::Interstitial, InterId);
    // The rewarded unit has one failure on its count here, so a shared counter would delay this
    // retry to 4 s.
    const int inter = ads->CountCalls("Load", AdFormatKind::Interstitial);
    world.Run(2.1);
    EXPECT_EQ(ads->CountCalls("Load", AdFormatKind::Interstitial), inter + 1);
}

TEST_F(RewardedRouteTest, RewardSendsTheAttributionEventAndTheReportLine) {
    Make("http://reports.test/ads");
    world.http.Route("POST", "http://reports.test/ads", FakeHttpClient::Answer(200, "{}"));
    Boot();
    std::vector<std::string> tokens;
    auto sub = Controller().OnAdWatchAttribution.Subscribe([&](const std::string& t) { tokens.push_back(t); });
    Controller().ShowRewarded("SpinWheel");
    ads->Reward(RewardedId);
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    world.Frame(0.016f);
    EXPECT_EQ(tokens, std::vector<std::string>{"tok123"});
    ASSERT_EQ(world.http.CountRequests("http://reports.test/ads"), 1);
    EXPECT_NE(world.http.Requests().back().body.find("Ad watch attribution event sent"), std::string::npos);
}

TEST_F(RewardedRouteTest, ServiceEventsWriteTheirLogLines) {
    // The capture must exist before Boot, because the initialised and loaded lines are written
    // during it.
    ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains("AppLovin SDK Initialized"));
    EXPECT_TRUE(log.Contains("[ADS] Interstitial ads loaded"));
    EXPECT_TRUE(log.Contains("[ADS] Rewarded ads loaded"));
    Keys::SetForceInter(false);
    world.clock.Advance(500.0);
    manager->ShowInterstitial();
    ads->Displayed(AdFormatKind::Interstitial, InterId);
    ads->Click(AdFormatKind::Interstitial, InterId);
    ads->Hide(AdFormatKind::Interstitial, InterId);
    ads->FailLoad(AdFormatKind::Interstitial, InterId);
    Controller().ShowRewarded("SpinWheel");
    ads->Displayed(AdFormatKind::Rewarded, RewardedId);
    ads->Click(AdFormatKind::Rewarded, RewardedId);
    ads->Hide(AdFormatKind::Rewarded, RewardedId);
    ads->FailLoad(AdFormatKind::Rewarded, RewardedId);
    for (const char* line :
         {"[ADS] Interstitial ads displayed", "[ADS] Interstitial ads clicked", "[ADS] Interstitial ads hidden",
          "[ADS] Interstitial ads fail to load", "[ADS] Rewarded ads displayed", "[ADS] Rewarded ads clicked",
          "[ADS] Rewarded ads hidden", "[ADS] Rewarded ads fail to load"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    EXPECT_EQ(Controller().save.File().inter.list.size(), 1u);
    // The one list entry belongs to the interstitial; the rewarded show in the same test adds
    // nothing to it.
    EXPECT_EQ(Controller().save.File().inter.list[0].AdUnitIdentifier, InterId);
}

}  // namespace
}  // namespace simmer::testing
