// --autoplay gets through the screens the game puts in its way: the rating prompt after level 10,
// a revive watched with --autoplay-ads, and a popup left open over the board.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "harness/GameHarness.h"
#include "puzzle/level/LevelController.h"
#include "platform/core/Clock.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/AutoplayDirector.h"
#include "shell/flow/GameScene.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/flow/SimmerGame.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIGame.h"

namespace simmer {
namespace {

struct Situation {
    const char* name;
    int startAtLevel;  // the reached level index the player starts from
    int levels;
    bool ads;
    std::vector<std::pair<std::string, std::string>> settings;
};

TEST(AutoplayThroughScreens, EveryRunEndsWithItsLevelsPlayed) {
    const Situation situations[] = {
        {"the rating prompt after level 10", 9, 3, false, {}},
        {"revives and doubled rewards from ads", 3, 8, true, {}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        GameHarness::Options options;
        options.seed = 4;
        options.settings = s.settings;
        options.settings.emplace_back("showTutorial", "false");
        GameHarness harness(options);
        ASSERT_TRUE(harness.Boot()) << harness.LastError();
        harness.Seconds(3.0);
        auto& game = dynamic_cast<SimmerGame&>(*harness.App().Game());
        game.Scene()->Level()->SetMaxLevels(s.startAtLevel);
        harness.Shutdown();

        options.autoplayLevels = s.levels;
        options.autoplayAds = s.ads;
        GameHarness autoplay(options);
        // The same data folder: the first harness only set the level reached.
        std::filesystem::remove_all(autoplay.DataDir());
        std::filesystem::copy(harness.DataDir(), autoplay.DataDir());
        ASSERT_TRUE(autoplay.Boot()) << autoplay.LastError();
        int ended = 0;
        SubscriptionBag counts;
        counts += LevelController::OnLevelComplete.Subscribe([&](int) { ++ended; });
        counts += LevelController::OnLevelFail.Subscribe([&](int) { ++ended; });
        for (int minute = 0; minute < 60 && !autoplay.App().QuitRequested(); ++minute) {
            autoplay.Seconds(60.0);
        }
        EXPECT_TRUE(autoplay.App().QuitRequested()) << "the bot stopped after " << ended << " level ends";
    }
}

TEST(AutoplayThroughScreens, APopupOverTheBoardIsClosedBeforeTheBotPlaysOn) {
    // The quit popup, as the director's fallback opens it with the exit door while a level loads.
    // Its card catches every press on the tiles below, so the bot must not count those as taps.
    GameHarness::Options options;
    options.seed = 11;
    options.settings = {{"showTutorial", "false"}};
    options.autoplayLevels = 1;
    GameHarness harness(options);
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    auto& game = dynamic_cast<SimmerGame&>(*harness.App().Game());
    const auto loaded = [&game] {
        return game.Scene() != nullptr && game.Scene()->Level() != nullptr && game.Scene()->Level()->IsLevelLoaded();
    };
    for (int frame = 0; frame < 60 * 30 && !loaded(); ++frame) {
        harness.Frames(1);
    }
    ASSERT_TRUE(loaded());
    UIGame* page = game.Scene()->UI()->GetPage<UIGame>();
    ASSERT_NE(page, nullptr);
    page->QuitPopup().Open();
    harness.Seconds(1.0);
    ASSERT_TRUE(page->QuitPopup().IsOpen());
    for (int minute = 0; minute < 10 && !harness.App().QuitRequested(); ++minute) {
        harness.Seconds(60.0);
    }
    EXPECT_TRUE(harness.App().QuitRequested()) << "the level never ended under the popup";
    EXPECT_FALSE(page->QuitPopup().IsOpen());
}

TEST(AutoplayThroughScreens, WaitingOnlyForTheWallClockJumpsItToTheNextDueMoment) {
    GameHarness::Options options;
    options.settings = {{"showTutorial", "false"}};
    GameHarness harness(options);
    ASSERT_TRUE(harness.Boot()) << harness.LastError();
    harness.Seconds(3.0);
    auto& game = dynamic_cast<SimmerGame&>(*harness.App().Game());
    // The add-lives panel over the menu leaves nothing the director knows to press; a meal is due
    // in two hours.
    ASSERT_NE(game.Scene()->LivesPanel(), nullptr);
    game.Scene()->LivesPanel()->Show();
    harness.Seconds(1.0);
    ASSERT_TRUE(game.Scene()->LivesPanel()->IsPanelOpened());
    const DateTime due = harness.App().FakeClock()->Now().AddSeconds(7200.0);
    AutoplayDirector::AddWallClockWait("the test meal", [&harness, due]() -> std::optional<double> {
        return due.SecondsSince(harness.App().FakeClock()->Now());
    });
    std::FILE* out = std::tmpfile();
    {
        AutoplayDirector director(harness.App(), *game.Scene(), 1, false, out);
        for (int frame = 0; frame < 60 * 5; ++frame) {
            harness.Frames(1);
            director.Step();
        }
    }
    AutoplayDirector::ClearWallClockWaits();
    EXPECT_GE(harness.App().FakeClock()->Now().SecondsSince(due), 0.0) << "the clock did not jump to the meal";
    EXPECT_LT(harness.App().FakeClock()->Now().SecondsSince(due), 60.0) << "the clock jumped past the meal";
    std::rewind(out);
    char line[128] = {};
    EXPECT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "waiting for the test meal\n");
    std::fclose(out);
}

}  // namespace
}  // namespace simmer
