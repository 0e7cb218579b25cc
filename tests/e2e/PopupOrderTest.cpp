// One popup at a time in the whole game. The popups that come on their own (the update notice,
// the lost-connection notice, the welcome-back reward and the rating prompt) wait for the main
// menu with nothing over it and open one after another in a fixed order; none opens over a level,
// the level-complete screen with its new-ingredient card, or the first level's lesson.
#include <gtest/gtest.h>

#include "MobileTools/GameVersionCheck/VersionCheck.h"
#include "MobileTools/InternetCheck/NoConnectionUI.h"
#include "MobileTools/MobileGameLink.h"
#include "MobileTools/RateGameUI/RateGame.h"
#include "MobileTools/Utilities/RemoteConfiguration.h"
#include "e2e/FlowFixture.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/net/FakeReachability.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "shell/flow/PopupQueue.h"
#include "shell/screens/LevelSaveRestore.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {
namespace {

constexpr const char* WelcomeName = "LevelRestorePopup";

class PopupOrderTest : public FlowTest {
protected:
    GameHarness::Options Whole(bool tutorial, bool licenceAccepted = true) {
        GameHarness::Options options;
        options.settings = {{"showTutorial", tutorial ? "true" : "false"},
                            {"eulaAccepted", licenceAccepted ? "true" : "false"}};
        options.customizeServices = [this](PlatformServices& s) { s.reachability = &network; };
        return options;
    }
    Popup* Find(std::string_view name) { return harness->App().UI().FindAs<Popup>(name); }
    bool IsOpen(std::string_view name) {
        Popup* popup = Find(name);
        return popup != nullptr && popup->IsOpen();
    }
    VersionCheck& Versions() {
        GameObject* object = harness->App().World().Find("Game/" + std::string(MobileGameLink::ObjectName));
        EXPECT_NE(object, nullptr);
        auto* link = object->GetComponent<MobileGameLink>();
        EXPECT_TRUE(link != nullptr && link->Remote() != nullptr);
        return link->Remote()->versionCheck;
    }
    PopupQueue& Queue() { return *PopupQueue::instance; }
    // Long enough for the connection watch (every 5 s) to have looked.
    void SetNetwork(bool up) {
        network.Set(up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
        harness->Seconds(5.2);
    }

    FakeReachability network;
};

// A first start whose licence is still to accept: meanwhile the network goes, and as the game
// comes in behind the accepted licence the welcome-back reward comes due, in the second run with
// a newer version required too. They take turns in their order; the update notice, which nothing
// closes, keeps the others waiting.
TEST_F(PopupOrderTest, PopupsDueAtOnceOpenOneAfterAnotherInTheirOrder) {
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "with an update required" : "no update");
        network.Set(NetworkReachability::NotReachable);
        Boot(Whole(false, false));
        harness->Services().settings->Set("levelRestoreVersion", LevelSaveRestore::VersionNumber(SIMMER_VERSION));
        harness->Services().prefs->SetInt(GameController::LevelsCompletedKey, 12);
        harness->Seconds(5.5);
        ASSERT_TRUE(IsOpen("EulaUI")) << "the licence waits for its answer";
        EXPECT_EQ(Popup::ShownCount(), 1);
        EXPECT_FALSE(IsOpen(NoConnectionUI::ObjectName)) << "not over the licence";
        EXPECT_EQ(Queue().Waiting(), 1u);

        Tap("EulaAcceptButton");
        for (int frame = 0;
             frame < 600 && harness->App().World().Find("Game/" + std::string(MobileGameLink::ObjectName)) == nullptr;
             ++frame) {
            harness->Frames(1);
        }
        if (update) {
            Versions().CheckVersion("999");
        }
        harness->Seconds(3.0);
        ASSERT_TRUE(IsShown<UIMainMenu>());
        if (update) {
            EXPECT_TRUE(IsOpen(VersionCheck::PopupName));
            harness->Seconds(10.0);
            EXPECT_EQ(Queue().Showing(), VersionCheck::PopupName);
            EXPECT_EQ(Queue().Waiting(), 2u);
            EXPECT_EQ(Popup::ShownCount(), 1) << "the update notice alone";
            continue;
        }
        EXPECT_EQ(Queue().Showing(), NoConnectionUI::ObjectName);
        EXPECT_TRUE(IsOpen(NoConnectionUI::ObjectName));
        EXPECT_FALSE(IsOpen(WelcomeName)) << "it waits until the network notice closes";
        EXPECT_EQ(Queue().Waiting(), 1u);
        EXPECT_EQ(Popup::ShownCount(), 1);

        SetNetwork(true);
        EXPECT_FALSE(IsOpen(NoConnectionUI::ObjectName));
        EXPECT_TRUE(IsOpen(WelcomeName));
        EXPECT_EQ(Popup::ShownCount(), 1);

        const int coins = Coins();
        Tap(std::string(WelcomeName) + "/Close");
        harness->Seconds(2.5);
        EXPECT_EQ(Popup::ShownCount(), 0);
        EXPECT_EQ(Queue().Waiting(), 0u);
        EXPECT_GT(Coins(), coins) << "the reward is paid as it closes";
    }
}

// At level 10 the network goes during the level and the rating comes due as it ends: neither
// opens over the board or over the complete screen and its new-ingredient card. On the menu the
// network notice goes first and the rating follows once it has closed.
TEST_F(PopupOrderTest, NothingOpensOverALevelOrTheCompleteScreen) {
    BootToMenu(Whole(false));
    Level().SetMaxLevels(9);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(3.0);
    Tap(std::string(UIMainMenu::PlayButtonName));
    harness->Seconds(3.0);
    ASSERT_TRUE(IsShown<UIGame>());
    SetNetwork(false);
    EXPECT_FALSE(IsOpen(NoConnectionUI::ObjectName)) << "not over the board";
    EXPECT_EQ(Queue().Waiting(), 1u);

    ASSERT_TRUE(PlayLevel(true));
    harness->Seconds(4.0);
    Popup* card = Find("LevelRewards");
    ASSERT_TRUE(card != nullptr);
    ASSERT_TRUE(IsShown<UIComplete>());
    EXPECT_TRUE(card->IsOpen()) << "the new ingredient comes with the complete screen";
    EXPECT_EQ(card->GetCanvas(), PageOf<UIComplete>()->canvas) << "laid out with the screen's own card";
    EXPECT_FALSE(IsOpen(RateGame::QueueName)) << "nothing over the complete screen and its card";
    EXPECT_FALSE(IsOpen(NoConnectionUI::ObjectName));
    EXPECT_EQ(Queue().Waiting(), 2u);

    Tap("NextButton");  // "Claim" from the sixth level on
    harness->Seconds(3.0);
    ASSERT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(card->IsOpen());
    EXPECT_TRUE(IsOpen(NoConnectionUI::ObjectName)) << "what stops play goes before what asks";
    EXPECT_FALSE(IsOpen(RateGame::QueueName));
    EXPECT_EQ(Popup::ShownCount(), 1);

    SetNetwork(true);
    EXPECT_TRUE(IsOpen(RateGame::QueueName)) << "the rating's turn comes after";
    EXPECT_EQ(Popup::ShownCount(), 1);
}

// The update notice waits while the first level's lesson runs; when it does open, it lies above
// the lesson's pointer.
TEST_F(PopupOrderTest, TheUpdatePopupWaitsForTheLessonAndDrawsOverItsPointer) {
    BootToMenu(Whole(true));
    Versions().CheckVersion("999");
    harness->Seconds(1.0);
    Popup* update = Find(VersionCheck::PopupName);
    ASSERT_NE(update, nullptr);
    const auto* tutorial = harness->App().UI().FindAs<Canvas>("Tutorial Canvas");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsActiveSelf()) << "the first level's lesson is on";
    EXPECT_FALSE(update->IsOpen());
    EXPECT_EQ(Queue().Waiting(), 1u);
    EXPECT_GT(update->GetCanvas()->SortOrder(), tutorial->SortOrder());
}

}  // namespace
}  // namespace simmer
