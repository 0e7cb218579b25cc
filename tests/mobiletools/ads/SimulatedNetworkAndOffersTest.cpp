// The desktop's simulated ad network and the timed free offers.
#include <gtest/gtest.h>

#include "MobileTools/SDK/Applovin/Offers/TimedOffer.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "save/DateUtils.h"

namespace simmer::testing {
namespace {

// Writes down a network's rewarded events in order of arrival. Its callbacks capture this, so a
// log must stay where it was built; the tests declare it after its network, which makes it go
// first.
struct NetworkLog {
    explicit NetworkLog(IAdMediation& n) {
        subs +=
            n.rewarded.onLoaded.Subscribe([this](const std::string&, const AdInfo&) { events.push_back("loaded"); });
        subs += n.rewarded.onLoadFailed.Subscribe(
            [this](const std::string&, const AdError&) { events.push_back("load failed"); });
        subs += n.rewarded.onDisplayed.Subscribe(
            [this](const std::string&, const AdInfo&) { events.push_back("displayed"); });
        // Revenue is summed apart from the event list, so the expected sequences don't contain it.
        subs +=
            n.rewarded.onRevenuePaid.Subscribe([this](const std::string&, const AdInfo& i) { revenue += i.revenue; });
        subs += n.rewarded.onRewardReceived.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { events.push_back("reward"); });
        subs +=
            n.rewarded.onHidden.Subscribe([this](const std::string&, const AdInfo&) { events.push_back("hidden"); });
    }
    std::vector<std::string> events;
    double revenue = 0.0;
    // Declared last and so destroyed first: the callbacks end before the vector they write to is
    // gone.
    SubscriptionBag subs;
};

// Short timings the tests count against: ready to load after 0.1 s, loaded 1 s later, closable 1 s
// into the ad and rewarded at 3 s. A fill of 1 lets the load succeed and 0 makes it fail.
SimulatedAdSettings Quick(float fill = 1.0f) {
    SimulatedAdSettings s;
    s.initDelaySeconds = 0.1f;
    s.loadDelaySeconds = 1.0f;
    s.fillRate = fill;
    s.countdownSeconds = 3.0f;
    s.skipAfterSeconds = 1.0f;
    s.revenue = 0.02;
    return s;
}

void Tick(SimulatedAdNetwork& n, float seconds) {
    // The small margin stops float rounding from adding a step: 0.2 s gives updates at t = 0 and
    // 0.1, two in all.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
        n.Update(0.1f);
    }
}

TEST(SimulatedAdNetworkTest, RewardComesWhenTheCountdownEndsAndCloseReportsHidden) {
    Random random(3);
    SimulatedAdNetwork network(Quick(), random, nullptr);
    NetworkLog log(network);
    network.Initialize(false);
    Tick(network, 0.2f);
    network.Load(AdFormatKind::Rewarded, "r");
    Tick(network, 1.1f);
    ASSERT_TRUE(network.IsReady(AdFormatKind::Rewarded, "r"));
    network.Show(AdFormatKind::Rewarded, "r", "rewarded");
    // Showing uses up the loaded ad, so another Load is needed before the next show.
    EXPECT_FALSE(network.IsReady(AdFormatKind::Rewarded, "r"));
    // Half a second is short of the 1 s after which closing is offered.
    Tick(network, 0.5f);
    network.CloseAd();  // not offered yet: ignored
    EXPECT_TRUE(network.IsShowing());
    // 0.5 + 2.6 = 3.1 s, just past the 3 s countdown, so the reward comes before the close.
    Tick(network, 2.6f);
    network.CloseAd();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "displayed", "reward", "hidden"}));
    // A second payment for the same ad would make this 0.04.
    EXPECT_DOUBLE_EQ(log.revenue, 0.02);
}

TEST(SimulatedAdNetworkTest, ClosingBeforeTheCountdownEndsGrantsNothingAndNoFillFailsTheLoad) {
    Random random(3);
    SimulatedAdNetwork network(Quick(), random, nullptr);
    NetworkLog log(network);
    network.Initialize(false);
    Tick(network, 0.2f);
    network.Load(AdFormatKind::Rewarded, "r");
    Tick(network, 1.1f);
    network.Show(AdFormatKind::Rewarded, "r", "rewarded");
    // 1.5 s lies between the 1 s skip point and the 3 s countdown: closing works, but nothing is
    // earned.
    Tick(network, 1.5f);
    network.CloseAd();
    // Runs on past the moment the countdown would have ended, to show that a closed ad grants no
    // late reward.
    Tick(network, 3.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));

    SimulatedAdNetwork empty(Quick(0.0f), random, nullptr);
    NetworkLog emptyLog(empty);
    empty.Initialize(false);
    Tick(empty, 0.2f);
    empty.Load(AdFormatKind::Rewarded, "r");
    Tick(empty, 1.1f);
    EXPECT_EQ(emptyLog.events, std::vector<std::string>{"load failed"});
}

TEST(TimedOfferTest, FourHourTimerTextsAndAvailability) {
    // The world comes first because it installs the services, and its destructor shuts
    // SaveController down again.
    MobileToolsWorld world;
    SaveController::Initialise(false, true);
    // Pays 5 and waits 240 minutes, the four hours the times below count down from.
    FreeCashTimerOffer offer(5, 240);
    offer.Initialise();
    EXPECT_TRUE(offer.IsAvailable()) << "a fresh record is available at once";
    std::vector<std::pair<CurrencyType, int>> grants;
    ASSERT_TRUE(offer.Click(nullptr, "Free Offer", [&](CurrencyType t, int a) { grants.emplace_back(t, a); }));
    EXPECT_EQ(grants, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Money, 5}}));
    EXPECT_FALSE(offer.Click(nullptr, "Free Offer", {})) << "not again while the timer runs";

    // Only the wall clock moves and no frame runs, so the remaining time is worked out from the
    // clock when asked for.
    world.clock.Advance(1.0);  // 10:00:01
    EXPECT_EQ(offer.TimerText(), "03:59:59");
    world.clock.Advance(3 * 3600.0);  // 13:00:01
    // Below one hour the hours field is left out.
    EXPECT_EQ(offer.TimerText(), "59:59");
    // 1 + 10800 + 3599 = 14400 s, exactly 240 minutes. The offer is still closed at that instant
    // and opens only once it has passed.
    world.clock.Advance(3599.0);  // 14:00:00
    EXPECT_FALSE(offer.IsAvailable());
    world.clock.Advance(0.5);
    EXPECT_TRUE(offer.IsAvailable());
    EXPECT_EQ(offer.TimerText(), "");
}

}  // namespace
}  // namespace simmer::testing
