// One popup at a time in the whole game: at level 10 the new-ingredient card goes with the
// level-complete screen and the rating prompt waits for the main menu; the update popup stops
// play from above the tutorial's pointer.
#include <gtest/gtest.h>

#include "MobileTools/GameVersionCheck/VersionCheck.h"
#include "MobileTools/MobileGameLink.h"
#include "MobileTools/RateGameUI/RateGame.h"
#include "MobileTools/Utilities/RemoteConfiguration.h"
#include "e2e/FlowFixture.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {
namespace {

class PopupOrderTest : public FlowTest {
protected:
    static GameHarness::Options Whole(bool tutorial) {
        GameHarness::Options options;
        options.settings = {{"showTutorial", tutorial ? "true" : "false"}, {"eulaAccepted", "true"}};
        return options;
    }
    Popup* Find(std::string_view name) { return harness->App().UI().FindAs<Popup>(name); }
};

TEST_F(PopupOrderTest, AtLevelTenTheRatingWaitsUntilTheCompleteScreenAndItsRewardCardAreGone) {
    BootToMenu(Whole(false));
    Level().SetMaxLevels(9);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(3.0);
    Tap(std::string(UIMainMenu::PlayButtonName));
    harness->Seconds(3.0);
    ASSERT_TRUE(PlayLevel(true));
    harness->Seconds(4.0);
    Popup* rating = Find(RateGame::QueueName);
    Popup* card = Find("LevelRewards");
    ASSERT_TRUE(rating != nullptr && card != nullptr);
    ASSERT_TRUE(IsShown<UIComplete>());
    EXPECT_TRUE(card->IsOpen()) << "the new ingredient comes with the complete screen";
    EXPECT_EQ(card->GetCanvas(), PageOf<UIComplete>()->canvas) << "laid out with the screen's own card";
    EXPECT_FALSE(rating->IsOpen()) << "nothing over the complete screen and its card";

    Tap("NextButton");  // "Claim" from the sixth level on
    harness->Seconds(3.0);
    ASSERT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(card->IsOpen());
    EXPECT_TRUE(rating->IsOpen()) << "the rating's turn comes on the menu";
    EXPECT_EQ(Popup::ShownCount(), 1);
}

TEST_F(PopupOrderTest, TheUpdatePopupDrawsOverTheTutorialPointer) {
    BootToMenu(Whole(true));
    GameObject* object = harness->App().World().Find("Game/" + std::string(MobileGameLink::ObjectName));
    ASSERT_NE(object, nullptr);
    auto* link = object->GetComponent<MobileGameLink>();
    ASSERT_TRUE(link != nullptr && link->Remote() != nullptr);
    link->Remote()->versionCheck.CheckVersion("999");
    harness->Seconds(1.0);
    Popup* update = Find(VersionCheck::PopupName);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->IsOpen());
    const auto* tutorial = harness->App().UI().FindAs<Canvas>("Tutorial Canvas");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsActiveSelf()) << "the first level's lesson is on";
    EXPECT_GT(update->GetCanvas()->SortOrder(), tutorial->SortOrder());
}

}  // namespace
}  // namespace simmer
