// The ad policy in the whole game on the simulated network: a rewarded ad watched from the
// game-over screen revives the level, an interstitial comes only past the level gate and closes
// with its own button, and autoplay gets through both.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameModules/CoreGame/CoreGameModule.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/MainMenuTabAnim.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "MobileTools/MobileGameLink.h"
#include "MobileTools/SDK/Applovin/AdvertisementModule.h"
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"
#include "MobileTools/SDK/Applovin/Offers/FreeOffersUI.h"
#include "MobileTools/SDK/Applovin/Offers/OffersTab.h"
#include "e2e/FlowFixture.h"
#include "platform/services/ads/AdPageCanvas.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "shell/flow/AutoplayDirector.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/Initialiser.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {
namespace {

// Fixture that boots the game with the simulated ad network and drives the taps, the clock and the
// page checks of ad tests. AdsOptions builds the game with a quick network that fills requests;
// WaitForAds must pass before a rewarded ad is asked for, and again after a restart, since the
// units load anew. Tests then tap through real buttons and leave an ad through CloseAdPage, or
// hand the game to AutoplayPastTheGate, which returns its counts for the test to judge. Pages are
// judged by whether the network is showing one, rewards by currencies, the revived level or the
// grant event.
class GameAdsTest : public FlowTest {
protected:
    // With the menu: the live-ops buttons and the tab bar as well.
    static GameHarness::Options AdsOptions(bool withMenu = false) {
        GameHarness::Options options;
        // The closures leave this function inside the options and run later, so they capture
        // withMenu by value; a reference would dangle.
        options.game = [withMenu] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.makeAdsModule = [] { return std::make_unique<AdvertisementModule>(); };
            game.startGameModules = [withMenu](Application& app, GameScene& scene) {
                StartMobileGame(app, scene);
                if (withMenu) {
                    StartLiveOps(app, scene);
                    StartCoreGame(app, scene);
                }
            };
            return MakeSimmerGame(std::move(game));
        };
        // A full fill rate and no display failures take chance out of the tests. The countdown of
        // 1 s and the skip after 0.5 s both fit inside the 1.2 s that CloseAdPage waits, so change
        // them together.
        options.settings = {{"adsSimFillRate", "1"},           {"adsSimInitDelaySeconds", "0.1"},
                            {"adsSimLoadDelaySeconds", "0.2"}, {"adsSimDisplayFailureRate", "0"},
                            {"adsSimCountdownSeconds", "1"},   {"adsSimSkipAfterSeconds", "0.5"}};
        return options;
    }
    // Looked up afresh on each call, so that tests which restart the game reach the current
    // session's manager and not one from before. The reference cast throws if the game was booted
    // with another ads module.
    MaxAdsManager& Ads() { return dynamic_cast<MaxAdsManager&>(*Game().GetInitialiser()->Ads()); }
    SimulatedAdNetwork& Network() { return dynamic_cast<SimulatedAdNetwork&>(Ads().Service()); }
    // The units load a few seconds after the service is ready.
    void WaitForAds() {
        // Polls in half-second steps and gives up after 40 of them, 20 s of game time. It watches
        // the rewarded unit alone; the interstitial is not checked.
        for (int i = 0; i < 40 && !Ads().IsRewardedLoaded(); ++i) {
            harness->Seconds(0.5);
        }
        ASSERT_TRUE(Ads().IsRewardedLoaded());
    }
    void CloseAdPage() {
        // Waits out the 1 s countdown first, so the same helper closes a rewarded ad after its
        // reward is earned and an interstitial after its skip delay.
        harness->Seconds(1.2);
        ASSERT_TRUE(Network().IsShowing());
        Tap(AdPageCanvas::CloseButtonName);
        harness->Seconds(0.5);
        EXPECT_FALSE(Network().IsShowing());
    }

    // What one autoplay run leaves behind: the director's printed lines, the pages and rewards
    // counted from outside it, and whether it ended by itself before the frame limit.
    struct AutoplayRun {
        std::string lines;
        int adPagesOpened = 0;
        int rewardsGranted = 0;
        bool finished = false;
    };
    // Autoplay from the first level past the interstitial gate with the interstitial timer run
    // out, so every level started from the menu asks for one.
    AutoplayRun AutoplayPastTheGate(int levels, bool watchAds) {
        AutoplayRun run;
        BootToMenu(AdsOptions());
        Level().SetMaxLevels(AdsManagerSettings{}.firstInterstitialLevel);
        // EXPECT, not ASSERT: gtest's fatal assertions need a function returning void, and this
        // one returns the run.
        EXPECT_TRUE(harness->Restart()) << harness->LastError();
        // Longer than the loading screen's two-second minimum, so the main menu is up before the
        // ads are awaited.
        harness->Seconds(2.6);
        WaitForAds();
        harness->JumpClock(600);
        auto granted = Ads().OnRewardGranted.Subscribe([&run] { ++run.rewardsGranted; });
        std::FILE* out = std::tmpfile();
        {
            AutoplayDirector director(harness->App(), *Game().Scene(), levels, watchAds, out);
            bool showing = false;
            // The limit of 14,400 frames ends a stuck run with finished left false, which the
            // callers assert on together with the printed lines.
            for (int frame = 0; frame < 60 * 240 && !director.Finished(); ++frame) {
                harness->Frames(1);
                director.Step();
                // Counts the change from hidden to showing, not the frames a page stays up:
                // hidden, showing, showing, hidden, showing adds two. A page left open would hide
                // the next one from this count.
                run.adPagesOpened += Network().IsShowing() && !showing ? 1 : 0;
                showing = Network().IsShowing();
            }
            run.finished = director.Finished();
        }
        // The director is gone by now and has written its lines. C requires repositioning a stream
        // between writing to it and reading from it.
        std::rewind(out);
        char buffer[256];
        // A line longer than the buffer arrives in pieces; fgets keeps the newline, so appending
        // them restores the text unchanged.
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
            run.lines += buffer;
        }
        std::fclose(out);
        return run;
    }
};

TEST_F(GameAdsTest, ARewardedAdFromTheGameOverScreenRevivesTheLevel) {
    BootToMenu(AdsOptions());
    WaitForAds();
    Tap("PlayButton");
    harness->Seconds(2.1);
    // Read after the delayed removal, two seconds into the level, so the last check compares
    // against a count that has already paid for this attempt.
    const int lives = Lives();
    ASSERT_TRUE(PlayLevel(false));
    // The game-over buttons scale in first; a tap on the revive button needs them in place.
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
    // Losing filled the dock, so the revive has to make room in it or the level could not go on.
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

    // Taken from the default settings, so the test follows the gate if it is moved.
    const int gate = AdsManagerSettings{}.firstInterstitialLevel;
    Level().SetMaxLevels(gate + 1);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    WaitForAds();
    ASSERT_GE(Level().Displayed(), gate);
    // The clock is jumped again for the new session, leaving the level gate as the difference from
    // the first half.
    harness->JumpClock(600);
    Tap("PlayButton");
    harness->Seconds(0.3);
    ASSERT_TRUE(Network().IsShowing());
    CloseAdPage();
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_TRUE(Level().IsLevelLoaded());
}

TEST_F(GameAdsTest, AutoplayPastTheGateClosesEachInterstitialAndWatchesNoRewardedAd) {
    const int gate = AdsManagerSettings{}.firstInterstitialLevel;
    const AutoplayRun run = AutoplayPastTheGate(2, false);
    ASSERT_TRUE(run.finished) << run.lines;
    // Levels are counted from zero but printed from one: the run starts at index gate, so its two
    // levels print as gate + 1 and gate + 2.
    EXPECT_NE(run.lines.find("level " + std::to_string(gate + 1) + ": "), std::string::npos) << run.lines;
    EXPECT_NE(run.lines.find("level " + std::to_string(gate + 2) + ": "), std::string::npos) << run.lines;
    const MaxFile& log = Ads().Controller().save.File();
    EXPECT_GE(log.inter.watched, 1);
    EXPECT_EQ(run.adPagesOpened, log.inter.watched) << "each interstitial page was closed before the next";
    EXPECT_EQ(log.rewarded.watched, 0);
}

TEST_F(GameAdsTest, AutoplayWithAdsWatchesRewardedAdsToTheirReward) {
    const AutoplayRun run = AutoplayPastTheGate(2, true);
    ASSERT_TRUE(run.finished) << run.lines;
    const MaxFile& log = Ads().Controller().save.File();
    EXPECT_GE(log.rewarded.watched, 1) << "the complete screen's double reward";
    // The two counts come from separate places, the grant event and the saved log, so an ad closed
    // too early would set them apart.
    EXPECT_EQ(run.rewardsGranted, log.rewarded.watched) << "no rewarded ad closed before its reward";
    EXPECT_EQ(run.adPagesOpened, log.inter.watched + log.rewarded.watched);
}

TEST_F(GameAdsTest, TheOffersTabOpensThePageWhereAFreeCashClaimStartsItsTimer) {
    BootToMenu(AdsOptions(true));
    WaitForAds();
    auto* daily = harness->App().UI().Find(LiveOps::DailyLoginButtonName);
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->IsActiveInHierarchy());
    Tap(std::string(OffersTab::TabName) + "/Button");
    harness->Frames(10);
    auto* offers = PageOf<FreeOffersUI>();
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->isPageDisplayed);
    EXPECT_TRUE(offers->IsCanvasEnabled());
    EXPECT_FALSE(PageOf<UIMainMenu>()->IsCanvasEnabled()) << "the tab's page takes the menu's place";
    EXPECT_FALSE(daily->IsActiveInHierarchy()) << "the menu's side buttons go with it";

    const int money = Money();
    Tap("FreeCashOfferButton");
    harness->Seconds(0.3);
    EXPECT_TRUE(Network().IsShowing()) << "the claim asks for a rewarded ad";
    CloseAdPage();
    harness->Seconds(1.5);
    EXPECT_EQ(Money(), money + offers->freeCash.Amount());
    const auto* timer = harness->App().UI().FindAs<Label>("FreeCashOfferTimer");
    ASSERT_NE(timer, nullptr);
    // Matches the start of the text alone, because the last part keeps counting down while the
    // test runs.
    EXPECT_EQ(timer->Text().rfind("03:59:", 0), 0u) << timer->Text();
    EXPECT_FALSE(harness->App().UI().FindAs<Button>("FreeCashOfferButton")->Interactable());
    // The other offer's timer stays empty: claiming one offer must not start the other's wait.
    EXPECT_TRUE(harness->App().UI().FindAs<Label>("FreeMoneyOfferTimer")->Text().empty());

    Tap("FreeOffersCloseButton");
    harness->Frames(10);
    EXPECT_FALSE(offers->isPageDisplayed);
    EXPECT_FALSE(offers->IsCanvasEnabled());
    EXPECT_TRUE(PageOf<UIMainMenu>()->IsCanvasEnabled()) << "closing the page goes back home";
    EXPECT_TRUE(daily->IsActiveInHierarchy());
    EXPECT_NE(CoreGame::Tabs::TabsPanelController::instance->LastOpened(),
              CoreGame::Tabs::TabsPanelController::instance->FindTab(OffersTab::TabName));
}

TEST_F(GameAdsTest, EveryPairOfTabsEndsWithOnlyTheSecondSelectedAndItsPageAlone) {
    // The binary's game, past the level from which locked tabs open too.
    GameHarness::Options options;
    // Borrows the quick network's settings but not AdsOptions' game factory, so the tutorial is
    // switched off through a setting here.
    options.settings = AdsOptions().settings;
    options.settings.insert(options.settings.end(), {{"showTutorial", "false"}, {"eulaAccepted", "true"}});
    BootToMenu(options);
    Level().SetMaxLevels(CoreGame::Tabs::TabsPanelController::OpenLockedFromLevelIndex + 1);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    WaitForAds();
    // Fetched after the restart, as are the tab pointers below, since the restart builds the menu
    // again.
    auto* bar = CoreGame::Tabs::TabsPanelController::instance;
    ASSERT_NE(bar, nullptr);
    // The market and the kitchen open full-screen popups over the bar and are left by their close
    // buttons; every other tab leaves the bar in reach.
    std::vector<CoreGame::Tabs::Tab*> tabs;
    for (auto* tab : bar->ChildTabs()) {
        const std::string& name = tab->UI().Name();
        if (name != CoreGame::MainMenuTabs::MarketTabName && name != CoreGame::MainMenuTabs::KitchenTabName) {
            tabs.push_back(tab);
        }
    }
    ASSERT_GE(tabs.size(), 5u);
    ASSERT_NE(bar->FindTab(OffersTab::TabName), nullptr);
    // Which tabs look selected and which tab pages are on, as strings of 0/1 in bar order.
    auto looks = [&] {
        std::string s;
        for (const auto* tab : tabs) {
            const auto* anim = dynamic_cast<const CoreGame::Tabs::MainMenuTabAnim*>(tab->UI().anim.get());
            // A tab without this animation reads as 0, and so does one without a canvas below;
            // being the second of a pair, it would fail the comparison.
            s += anim != nullptr && anim->IsActive ? '1' : '0';
        }
        return s;
    };
    auto pages = [&] {
        std::string s;
        for (const auto* tab : tabs) {
            s += tab->canvas != nullptr && tab->canvas->IsActiveSelf() ? '1' : '0';
        }
        return s;
    };
    // Ordered pairs, including a tab with itself: five tabs give 25 pairs, and a second tap on the
    // open tab must leave it selected.
    for (std::size_t from = 0; from < tabs.size(); ++from) {
        for (std::size_t to = 0; to < tabs.size(); ++to) {
            Tap(tabs[from]->UI().Name() + "/Button");
            harness->Seconds(0.5);
            Tap(tabs[to]->UI().Name() + "/Button");
            harness->Seconds(0.5);
            // The expected picture for both strings: with five tabs and to at 2 it is 00100, so a
            // first tab left lit or a page left on shows up as an extra 1.
            std::string only(tabs.size(), '0');
            only[to] = '1';
            const std::string pair = tabs[from]->UI().Name() + " -> " + tabs[to]->UI().Name();
            EXPECT_EQ(bar->LastOpened(), tabs[to]) << pair;
            EXPECT_EQ(looks(), only) << pair;
            EXPECT_EQ(pages(), only) << pair;
        }
    }
}

}  // namespace
}  // namespace simmer
