// The main-menu tab bar and the background shop in the whole game: tabs open their pages, the bar
// leaves with the menu for a level, buying is refused without enough coins, paid once however
// fast the taps come, and the chosen background is still on the menu after a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameModules/CookingSystem/CookingModule.h"
#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShop.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopItemUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopUI.h"
#include "GameModules/CoreGame/Backgrounds/MenuBackgroundView.h"
#include "GameModules/CoreGame/CoreGameModule.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/GameController.h"
#include "shell/flow/SimmerGame.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer::CoreGame {
namespace {

using Backgrounds::BackgroundFile;
using Backgrounds::BackgroundShopItemUI;

// Each test gets its own fixture, and with it a new harness, data folder and game with the
// tutorial off. The helpers find their objects through the current world on each call, so they
// still work after a restart; a reference or pointer kept from before the restart does not.
class BackgroundShopFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        // The harness calls this factory on each boot, so a restarted game gets the same options
        // and modules as the first one.
        options.game = [] {
            SimmerGameOptions game;
            game.data.showTutorial = false;
            game.startGameModules = [](Application& app, GameScene& scene) {
                StartCooking(app, scene);
                StartCoreGame(app, scene);
            };
            return MakeSimmerGame(std::move(game));
        };
        harness = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        // Game time has to pass before the tabs have started; the assertion below stops the setup
        // if they have not.
        harness->Seconds(2.6);
        ASSERT_TRUE(Tabs().IsStarted());
    }

    MainMenuTabs& Tabs() {
        GameObject* object = harness->App().World().Find("Game/Main Menu Tabs");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<MainMenuTabs>();
    }
    GameController* Game() {
        GameObject* holder = harness->App().World().Find("Game/Scripts Holder");
        return holder != nullptr ? holder->GetComponent<GameController>() : nullptr;
    }
    Backgrounds::BackgroundShop& Shop() { return *Tabs().Shop(); }
    UIMainMenu& Menu() { return *Game()->UI().GetPage<UIMainMenu>(); }
    BackgroundShopItemUI& Item(int i) { return *Shop().ui.items[static_cast<std::size_t>(i)]; }
    void Tap(const std::string& name) {
        // A failed ASSERT in a helper leaves the helper, not the test that called it, so the
        // message carries the name that could not be tapped.
        ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
        harness->Frames(3);
    }
    // Taps an item's card on screen, where the player would.
    void TapItem(int i) {
        const std::string path = "BackgroundShop/Item" + std::to_string(i) + "/Button";
        // Unlike Tap, this adds no frames after the tap, so a test can send two taps back to back
        // and look at the state between them.
        ASSERT_TRUE(harness->TapUI(path)) << path << ": " << harness->LastError();
    }
    int Coins() const { return CurrenciesController::Get(CurrencyType::Coins); }
    // Loads the saved record instead of reading the shop's own copy, so the checks show what has
    // been stored.
    BackgroundFile Stored() { return PreferenceRecord::Load<BackgroundFile>(BackgroundFile::Key); }
    std::string Shot(const char* name) {
        // Pictures go to the test binary directory under a shared prefix: "home" becomes
        // tabs-home.png.
        return (std::filesystem::path(SIMMER_TEST_BINARY_DIR) / (std::string("tabs-") + name + ".png")).string();
    }

    std::unique_ptr<GameHarness> harness;
};

TEST_F(BackgroundShopFlowTest, TabsOpenTheirPagesAndTheBarLeavesWithTheMenu) {
    // Holding this reference through the whole test is fine because the harness is not restarted
    // here.
    Tabs::TabsPanelController& bar = *Tabs().Bar();
    EXPECT_EQ(bar.LastOpened(), Tabs().HomeTab());
    EXPECT_TRUE(Menu().IsCanvasEnabled());
    ASSERT_NE(bar.FindTab(MainMenuTabs::MarketTabName), nullptr);
    ASSERT_NE(bar.FindTab(MainMenuTabs::KitchenTabName), nullptr);
    EXPECT_TRUE(harness->Screenshot(Shot("home")));

    Tap(std::string(MainMenuTabs::BackgroundsTabName) + "/Button");
    // The page change takes some game time, so the visibility checks come after a wait.
    harness->Seconds(0.6);
    EXPECT_FALSE(Menu().IsCanvasEnabled());
    EXPECT_TRUE(Shop().ui.IsVisible());
    EXPECT_TRUE(harness->Screenshot(Shot("shop")));

    // Closing the shop goes home; the menu is back, shown once.
    Tap(std::string(Backgrounds::BackgroundShopUI::Name) + "/Close");
    harness->Seconds(0.5);
    EXPECT_EQ(bar.LastOpened(), Tabs().HomeTab());
    EXPECT_TRUE(Menu().IsCanvasEnabled());
    EXPECT_FALSE(Shop().ui.IsVisible());

    Tap(std::string(MainMenuTabs::MarketTabName) + "/Button");
    harness->Seconds(0.6);
    EXPECT_FALSE(Menu().IsCanvasEnabled());
    EXPECT_TRUE(harness->Screenshot(Shot("market")));
    // The market's backdrop covers the bar; closing it goes home.
    Tap("Market/Close");
    harness->Seconds(0.5);
    EXPECT_EQ(bar.LastOpened(), Tabs().HomeTab());
    EXPECT_TRUE(Menu().IsCanvasEnabled());

    // A level takes the bar away; the way back brings it with the home page.
    Tap(std::string(UIMainMenu::PlayButtonName));
    harness->Seconds(1.0);
    EXPECT_FALSE(bar.IsShown());
    // Leaves the level by calling the controller directly, so no button inside the level is
    // needed.
    Game()->ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.LastOpened(), Tabs().HomeTab());
}

// Follows one item through its states: locked, refused, bought, selected and restored. Purchase
// and selection are two separate steps, each with its own tap, so the checks between the taps
// matter as much as those at the end.
TEST_F(BackgroundShopFlowTest, BuyingIsRefusedWithoutCoinsPaidOnceAndTheChoiceSurvivesARestart) {
    // A fresh game owns and shows the first background, stored at once.
    EXPECT_EQ(Stored().selectedID, "Cream Kitchen");
    EXPECT_EQ(Stored().ownedBackgrounds, std::vector<std::string>{"Cream Kitchen"});
    Tap(std::string(MainMenuTabs::BackgroundsTabName) + "/Button");
    harness->Seconds(0.6);
    EXPECT_FALSE(Item(0).priceLabel->IsActiveSelf());  // free: no price
    EXPECT_TRUE(Item(0).selectedFrame->IsActiveSelf());
    EXPECT_EQ(Item(1).priceLabel->Text(), "200");
    EXPECT_TRUE(Item(1).lockObject->IsActiveSelf());

    // 50 coins short of the price of 200, so the tap must change neither the balance nor the list
    // of owned backgrounds.
    CurrenciesController::Set(CurrencyType::Coins, 150);
    TapItem(1);
    harness->Frames(2);
    EXPECT_TRUE(Shop().notEnoughCoins->IsActiveSelf());
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Stored().ownedBackgrounds.size(), 1u);
    EXPECT_TRUE(harness->Screenshot(Shot("not-enough")));
    // The message goes away by itself; no tap dismisses it.
    harness->Seconds(1.0);
    EXPECT_FALSE(Shop().notEnoughCoins->IsActiveSelf());

    // Two quick taps: the first buys, the second selects; the price is paid once.
    CurrenciesController::Set(CurrencyType::Coins, 500);
    // 500 - 200 leaves 300. The second tap finds the item already owned, so it selects it and the
    // balance stays at 300 instead of dropping to 100.
    TapItem(1);
    EXPECT_EQ(Coins(), 300);
    EXPECT_FALSE(Item(1).lockObject->IsActiveSelf());
    EXPECT_EQ(Stored().selectedID, "Cream Kitchen");  // bought, not yet chosen
    TapItem(1);
    harness->Frames(2);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Stored().selectedID, "Butter Checks");
    EXPECT_TRUE(Item(1).selectedFrame->IsActiveSelf());
    EXPECT_FALSE(Item(0).selectedFrame->IsActiveSelf());
    // Checks the view in the menu itself, because a correct saved record does not prove that the
    // picture changed.
    const auto* menuBackground =
        dynamic_cast<Backgrounds::MenuBackgroundView*>(FindByName(*Menu().root, "MenuBackground"));
    ASSERT_NE(menuBackground, nullptr);
    EXPECT_EQ(menuBackground->Sprite().pattern, Backgrounds::BackgroundPattern::Checks);
    EXPECT_TRUE(harness->Screenshot(Shot("bought")));

    // The harness reuses the data folder, so coins, ownership and selection must come back from
    // what the first run saved.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    ASSERT_TRUE(Tabs().IsStarted());
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Shop().file.selectedID, "Butter Checks");
    // Owned backgrounds keep the order in which they were gained, the free one first. The outer
    // parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(Shop().file.ownedBackgrounds, (std::vector<std::string>{"Cream Kitchen", "Butter Checks"}));
    // Must be looked up again: the earlier pointer belonged to the menu of the app that Restart
    // destroyed.
    menuBackground = dynamic_cast<Backgrounds::MenuBackgroundView*>(FindByName(*Menu().root, "MenuBackground"));
    ASSERT_NE(menuBackground, nullptr);
    EXPECT_EQ(menuBackground->Sprite().pattern, Backgrounds::BackgroundPattern::Checks);
    EXPECT_TRUE(harness->Screenshot(Shot("restarted")));
}

}  // namespace
}  // namespace simmer::CoreGame
