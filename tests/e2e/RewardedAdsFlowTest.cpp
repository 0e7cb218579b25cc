// The screens' rewarded-ad offers with an ad that is always ready: doubling the level reward on
// the complete screen and reviving on the game-over screen.
#include <gtest/gtest.h>

#include "e2e/FlowFixture.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "shell/currencies/CurrenciesHelper.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/Initialiser.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {
namespace {

// Answers every request on the next frame, the way the ad facade does.
class ReadyAds final : public AdsManager {
public:
    bool IsRewardedLoaded() const override { return loaded; }
    void ShowRewarded(std::string_view placement) override {
        placements.emplace_back(placement);
        Services().mainThread->Post([this] { grant ? OnRewardGranted.Raise() : OnRewardDisplayFail.Raise(); });
    }
    void ShowRewardBasedVideo(std::function<void(bool)> onDone, bool) override {
        ++videos;
        Services().mainThread->Post([this, onDone] { onDone(grant); });
    }
    bool loaded = true;
    bool grant = true;
    int videos = 0;
    std::vector<std::string> placements;
};

class ReadyAdsModule final : public InitModule {
public:
    ReadyAdsModule() : InitModule("Advertisement Manager") {}
    void CreateComponent(Initialiser& initialiser) override { initialiser.SetAds(std::make_unique<ReadyAds>()); }
};

class RewardedFlow : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BootToMenu(Options([] { return std::make_unique<ReadyAdsModule>(); }));
    }
    ReadyAds& Ads() { return static_cast<ReadyAds&>(*Game().GetInitialiser()->Ads()); }
};

TEST_F(RewardedFlow, DoublingTheRewardPaysThreeTimesTheCoinsAndMoneyInTotal) {
    const int coins = Coins(), money = Money();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(true));
    const int reward = Level().CurrentReward();
    UIComplete& complete = *PageOf<UIComplete>();
    EXPECT_TRUE(complete.DoubleRewardButton().IsActiveSelf());
    EXPECT_FALSE(complete.NextButton().IsActiveSelf());  // held back while the offer stands
    harness->Seconds(0.6);
    Tap("DoubleRewardButton");
    for (int i = 0; i < 600 && !complete.ClaimButton().IsActiveSelf(); ++i) {
        harness->Frames(1);
    }
    // Stored as the ad grants it; the counter catches up as the icons land.
    ASSERT_TRUE(complete.ClaimButton().IsActiveSelf());
    EXPECT_EQ(Coins(), coins + 3 * reward);
    EXPECT_NE(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins + 3 * reward));
    harness->Seconds(5.0);
    EXPECT_EQ(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins + 3 * reward));
    EXPECT_EQ(Ads().placements, (std::vector<std::string>{"Level Double Reward"}));
    EXPECT_EQ(Coins(), coins + reward + 2 * reward);
    EXPECT_EQ(Money(), money + 10 + 20);
    EXPECT_TRUE(complete.ClaimButton().IsActiveSelf());
    EXPECT_FALSE(complete.NextButton().IsActiveSelf());
    // The offer does not come back for a second doubling while the screen stays.
    EXPECT_FALSE(complete.DoubleRewardButton().IsActiveSelf());
    Tap("ClaimButton");
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_EQ(Coins(), coins + 3 * reward);
}

TEST_F(RewardedFlow, AFailedDoublingAdGoesOnLikeTheNextButton) {
    Ads().grant = false;
    const int coins = Coins();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(true));
    const int reward = Level().CurrentReward();
    harness->Seconds(0.2);
    Tap("DoubleRewardButton");
    harness->Seconds(2.0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_EQ(Level().Displayed(), 1);
    EXPECT_EQ(Coins(), coins + reward);  // the base reward is still paid when leaving early
}

TEST_F(RewardedFlow, ReviveSendsTilesBackAndPlaysOnWithoutALife) {
    Tap("PlayButton");
    harness->Seconds(2.1);
    const int lives = Lives();
    ASSERT_TRUE(PlayLevel(false));
    harness->Seconds(2.0);
    ASSERT_TRUE(PageOf<UIGameOver>()->ReviveButton().IsActiveSelf());
    EXPECT_TRUE(PageOf<UIGameOver>()->IsPulsing());
    ASSERT_TRUE(harness->TapUI("ReviveButton"));
    harness->TapUI("ReviveButton");  // a second press while the ad answers starts nothing
    harness->Seconds(1.5);
    EXPECT_EQ(Ads().videos, 1);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIGameOver>());
    EXPECT_TRUE(Flow().IsGameActive());
    EXPECT_FALSE(Level().Dock()->IsFilled());
    EXPECT_EQ(Lives(), lives);
    EXPECT_FALSE(PageOf<UIGameOver>()->IsPulsing());
}

}  // namespace
}  // namespace simmer
