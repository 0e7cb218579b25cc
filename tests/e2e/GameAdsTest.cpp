// The ad policy in the whole game on the simulated network: a rewarded ad watched from the
// game-over screen revives the level, and an interstitial comes only past the level gate and
// closes with its own button.
#include <gtest/gtest.h>

#include "MobileTools/MobileGameLink.h"
#include "MobileTools/SDK/Applovin/AdvertisementModule.h"
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "e2e/FlowFixture.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "shell/flow/Initialiser.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {
namespace {

class GameAdsTest : public FlowTest {
protected:
    static GameHarness::Options AdsOptions() {
        GameHarness::Options options;
        options.game = [] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.makeAdsModule = [] { return std::make_unique<AdvertisementModule>(); };
            game.startGameModules = [](Application& app, GameScene& scene) { StartMobileGame(app, scene); };
            return MakeSimmerGame(std::move(game));
        };
        options.settings = {{"adsSimFillRate", "1"},           {"adsSimInitDelaySeconds", "0.1"},
                            {"adsSimLoadDelaySeconds", "0.2"}, {"adsSimDisplayFailureRate", "0"},
                            {"adsSimCountdownSeconds", "1"},   {"adsSimSkipAfterSeconds", "0.5"}};
        return options;
    }
    MaxAdsManager& Ads() { return dynamic_cast<MaxAdsManager&>(*Game().GetInitialiser()->Ads()); }
    SimulatedAdNetwork& Network() { return dynamic_cast<SimulatedAdNetwork&>(Ads().Service()); }
    // The units load a few seconds after the service is ready.
    void WaitForAds() {
        for (int i = 0; i < 40 && !Ads().IsRewardedLoaded(); ++i) {
            harness->Seconds(0.5);
        }
        ASSERT_TRUE(Ads().IsRewardedLoaded());
    }
    void CloseAdPage() {
        harness->Seconds(1.2);
        ASSERT_TRUE(Network().IsShowing());
        Tap(AdPageCanvas::CloseButtonName);
        harness->Seconds(0.5);
        EXPECT_FALSE(Network().IsShowing());
    }
};

TEST_F(GameAdsTest, ARewardedAdFromTheGameOverScreenRevivesTheLevel) {
    BootToMenu(AdsOptions());
    WaitForAds();
    Tap("PlayButton");
    harness->Seconds(2.1);
    const int lives = Lives();
    ASSERT_TRUE(PlayLevel(false));
    harness->Seconds(2.0);
    ASSERT_TRUE(IsShown<UIGameOver>());
    ASSERT_TRUE(PageOf<UIGameOver>()->ReviveButton().IsActiveSelf());
    Tap("ReviveButton");
    harness->Seconds(0.3);
    EXPECT_TRUE(Network().IsShowing());
    EXPECT_TRUE(IsShown<UIGameOver>()) << "nothing is granted before the ad ends";
    CloseAdPage();
    harness->Seconds(1.5);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIGameOver>());
    EXPECT_TRUE(Flow().IsGameActive());
    EXPECT_FALSE(Level().Dock()->IsFilled());
    EXPECT_EQ(Lives(), lives);
}

TEST_F(GameAdsTest, AnInterstitialComesOnlyPastTheLevelGateAndClosesWithItsButton) {
    BootToMenu(AdsOptions());
    WaitForAds();
    // Below the gate: no interstitial even with its timer run out.
    harness->JumpClock(600);
    Tap("PlayButton");
    harness->Seconds(0.5);
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_TRUE(IsShown<UIGame>());

    const int gate = AdsManagerSettings{}.firstInterstitialLevel;
    Level().SetMaxLevels(gate + 1);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    WaitForAds();
    ASSERT_GE(Level().Displayed(), gate);
    harness->JumpClock(600);
    Tap("PlayButton");
    harness->Seconds(0.3);
    ASSERT_TRUE(Network().IsShowing());
    CloseAdPage();
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_TRUE(Level().IsLevelLoaded());
}

}  // namespace
}  // namespace simmer
