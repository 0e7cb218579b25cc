// The developer tools, the level history and the connection watch in the running game: reached
// through the main menu's hidden switch, driven by taps, and kept across a restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>

#include "MobileTools/DevPanel/DevPanel.h"
#include "MobileTools/DevPanel/DevTools.h"
#include "MobileTools/InternetCheck/NoConnectionUI.h"
#include "MobileTools/LevelsHistory/LevelsHistory.h"
#include "MobileTools/LevelsHistory/LevelsHistoryUI.h"
#include "MobileTools/Utilities/DiagnosticsUI.h"
#include "harness/GameHarness.h"
#include "platform/net/FakeReachability.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "shell/flow/AutoplayDirector.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/SimmerGame.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

constexpr const char* AccessCode = "LocalChef";

// The end-user agreement is already accepted and the tutorial is off, so a boot leads to the main
// menu. Extra settings go after the defaults; a test that passes a key again, as the empty access
// code does, relies on the later entry winning.
GameHarness::Options MenuOptions(std::vector<std::pair<std::string, std::string>> extra = {}) {
    GameHarness::Options o;
    o.settings = {{"eulaAccepted", "true"}, {"showTutorial", "false"}, {"developerAccessCode", AccessCode}};
    for (auto& setting : extra) {
        o.settings.push_back(std::move(setting));
    }
    return o;
}

class DevToolsGameTest : public ::testing::Test {
protected:
    void Boot(GameHarness::Options options = MenuOptions()) {
        game = std::make_unique<GameHarness>(std::move(options));
        ASSERT_TRUE(game->Boot()) << game->LastError();
        // Gives the game time to reach the main menu before a test taps anything.
        game->Seconds(4.0);
    }
    template <class T>
    T& Find(const std::string& name) {
        T* found = game->App().UI().FindAs<T>(name);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The switch needs five taps. The half second afterwards lets the panel open before it is
    // checked.
    void OpenTools() {
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(game->TapUI(DevTools::SwitchName)) << game->LastError();
        }
        game->Seconds(0.5);
        ASSERT_TRUE(Find<DevPanel>(DevPanel::ObjectName).IsOpen());
    }
    void Type(const std::string& field, const std::string& text) { Find<InputField>(field).SetText(text); }
    void Tap(const std::string& name) {
        ASSERT_TRUE(game->TapUI(name)) << game->LastError();
        // Two frames let the tap take effect before the caller looks at the result.
        game->Frames(2);
    }
    // Looks the controller up anew on each call, so no reference is held across Restart(). The
    // cast to a reference throws if the running game is of another type.
    LevelController& Level() { return *dynamic_cast<SimmerGame&>(*game->App().Game()).Scene()->Level(); }
    // Plays through the real screens until `count` more levels are completed (the bot may lose
    // one on the way); the game then stands on the complete screen. The director asks the game to quit once it has
    // played all its levels, so it is given more than it will play.
    void CompleteLevels(int count) {
        // The target is relative to the progress so far: after two completed levels,
        // CompleteLevels(1) aims at 3.
        const int target = Level().MaxReached() + count;
        std::FILE* out = std::tmpfile();
        {
            // For count 2 the director may play 3 * 2 + 1 = 7 levels, which leaves room for lost
            // ones. The inner scope destroys it before the file it was given is closed.
            AutoplayDirector director(game->App(), *dynamic_cast<SimmerGame&>(*game->App().Game()).Scene(),
                                      3 * count + 1, false, out);
            // The limit of 36000 frames ends the loop if the bot gets stuck; the check of the
            // target below then fails the test.
            for (int frame = 0; frame < 60 * 600 && !director.Finished() && Level().MaxReached() < target; ++frame) {
                game->Frames(1);
                director.Step();
            }
        }
        std::fclose(out);
        ASSERT_EQ(Level().MaxReached(), target);
        game->Seconds(3.0);
    }
    LeveHistoryFile StoredHistory() {
        LeveHistoryFile file;
        // Reads the stored text itself and not the history object in memory, so the tests see what
        // a restart would load.
        const auto text = game->Services().prefs->GetString(LevelsHistory::Key);
        EXPECT_TRUE(FromJsonText(text, file)) << text;
        return file;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(DevToolsGameTest, TheSwitchOpensThePanelOnlyAfterItsTaps) {
    Boot();
    auto& panel = Find<DevPanel>(DevPanel::ObjectName);
    // Four taps, one fewer than needed, must leave the panel closed; the fifth opens it.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(game->TapUI(DevTools::SwitchName)) << game->LastError();
    }
    game->Seconds(0.5);
    EXPECT_FALSE(panel.IsOpen());
    ASSERT_TRUE(game->TapUI(DevTools::SwitchName)) << game->LastError();
    game->Seconds(0.5);
    EXPECT_TRUE(panel.IsOpen());
    // Locked: the level cheat and both panels are hidden.
    EXPECT_FALSE(Find<UIElement>("DevLevelButton").IsActiveSelf());
    EXPECT_FALSE(Find<UIElement>("DevEntryPanel").IsActiveSelf());
    EXPECT_FALSE(Find<UIElement>("DevLevelPanel").IsActiveSelf());
    // A hidden button cannot be tapped either, so the cheat is out of reach and not merely out of
    // sight.
    EXPECT_FALSE(game->TapUI("DevLevelButton"));
}

TEST_F(DevToolsGameTest, TheAccessCodeUnlocksTheCheatsIgnoringCase) {
    Boot();
    OpenTools();
    Tap("DevEntryButton");
    ASSERT_TRUE(Find<UIElement>("DevEntryPanel").IsActiveSelf());
    // Wrong codes first, on the same panel: nothing opens; then the code in another case does.
    for (const auto& [typed, unlocks] :
         {std::pair{"LocalChe", false}, std::pair{"", false}, std::pair{"LocalChef ", false},
          std::pair{"xLocalChef", false}, std::pair{"lOCALcHEF", true}}) {
        SCOPED_TRACE(typed);
        Type("DevCodeField", typed);
        Tap("DevCodeEnter");
        EXPECT_EQ(Find<DevPanel>(DevPanel::ObjectName).IsUnlocked(), unlocks);
        EXPECT_EQ(Find<UIElement>("DevLevelButton").IsActiveSelf(), unlocks);
        EXPECT_EQ(Find<UIElement>("DevEntryButton").IsActiveSelf(), !unlocks);
        EXPECT_EQ(Find<InputField>("DevCodeField").Text(), "") << "the field is emptied either way";
    }
}

TEST_F(DevToolsGameTest, AnEmptyAccessCodeKeepsTheCheatsLocked) {
    ScopedLogCapture log;
    // With no code configured, an empty entry equals the setting, and it must still not unlock
    // anything.
    Boot(MenuOptions({{"developerAccessCode", ""}}));
    OpenTools();
    Tap("DevEntryButton");
    for (int i = 0; i < 2; ++i) {
        Type("DevCodeField", "");
        Tap("DevCodeEnter");
    }
    EXPECT_FALSE(Find<DevPanel>(DevPanel::ObjectName).IsUnlocked());
    // Two attempts, but the message is expected once.
    EXPECT_EQ(log.Count(DevPanel::NoCodeMessage), 1);
}

TEST_F(DevToolsGameTest, TheLevelCheatSetsTheNextLevelAndThePlayLabel) {
    ScopedLogCapture log;
    Boot();
    OpenTools();
    Tap("DevEntryButton");
    Type("DevCodeField", "localCHEF");
    Tap("DevCodeEnter");
    Tap("DevLevelButton");
    ASSERT_TRUE(Find<UIElement>("DevLevelPanel").IsActiveSelf());

    Type("DevLevelField", "12");
    Tap("DevLevelSet");
    // The typed number is one-based and the stored progress zero-based: 12 becomes 11, and the
    // play button shows 12 again.
    EXPECT_EQ(Level().MaxReached(), 11);
    EXPECT_EQ(Find<Button>(std::string(UIMainMenu::PlayButtonName)).Caption().Text(), "Play lv. 12");
    EXPECT_EQ(log.Count("Successfully converted to integer: 11"), 1);
    EXPECT_EQ(Find<InputField>("DevLevelField").Text(), "");

    struct Bad {
        const char* typed;
        std::string_view error;
    };
    // Two kinds of refusal: text that is not a whole number, including an inner space or a lone
    // sign, and whole numbers below level 1.
    for (const Bad& b : {Bad{"12a", DevPanel::NotIntegerMessage}, Bad{"", DevPanel::NotIntegerMessage},
                         Bad{"-", DevPanel::NotIntegerMessage}, Bad{"1.5", DevPanel::NotIntegerMessage},
                         Bad{"1 2", DevPanel::NotIntegerMessage}, Bad{"0", DevPanel::BelowFirstLevelMessage},
                         Bad{"-4", DevPanel::BelowFirstLevelMessage}}) {
        SCOPED_TRACE(b.typed);
        // Without clearing, messages from the previous row would be counted in this one.
        log.Clear();
        Type("DevLevelField", b.typed);
        Tap("DevLevelSet");
        EXPECT_EQ(log.Count(b.error), 1);
        EXPECT_FALSE(log.Contains("Successfully converted"));
        // A refused entry leaves the progress from the earlier 12 untouched.
        EXPECT_EQ(Level().MaxReached(), 11);
        EXPECT_EQ(Find<InputField>("DevLevelField").Text(), "");
    }
    // Surrounding spaces and a plus sign are accepted. The cheat can also lower the progress, here
    // from 11 to 2.
    Type("DevLevelField", " +3 ");
    Tap("DevLevelSet");
    EXPECT_EQ(Level().MaxReached(), 2);
    EXPECT_EQ(Find<Button>(std::string(UIMainMenu::PlayButtonName)).Caption().Text(), "Play lv. 3");
}

TEST_F(DevToolsGameTest, CompletedLevelsAreKeptInTheHistoryAcrossARestart) {
    Boot();
    CompleteLevels(2);
    const LeveHistoryFile first = StoredHistory();
    ASSERT_EQ(first.data.size(), 2u);
    // Two digits, a colon and two digits, with nothing before or after, since regex_match needs
    // the whole text to fit.
    const std::regex time(R"(\d\d:\d\d)");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(first.data[i].level, i + 1);
        EXPECT_TRUE(std::regex_match(first.data[i].completeTime, time)) << first.data[i].completeTime;
        EXPECT_NE(first.data[i].completeTime, "00:01") << "the timer ran while the level was played";
    }

    ASSERT_TRUE(game->Restart()) << game->LastError();
    game->Seconds(4.0);
    // One more level after the restart must become entry 3, which needs both the progress and the
    // history to have been kept.
    CompleteLevels(1);
    const LeveHistoryFile after = StoredHistory();
    ASSERT_EQ(after.data.size(), 3u);
    // The old entries must keep their times exactly; adding a level may not rewrite them.
    EXPECT_EQ(after.data[0].completeTime, first.data[0].completeTime);
    EXPECT_EQ(after.data[1].completeTime, first.data[1].completeTime);
    EXPECT_EQ(after.data[2].level, 3);

    // The next run starts on the main menu, where the list is one switch and one button away.
    ASSERT_TRUE(game->Restart()) << game->LastError();
    game->Seconds(4.0);
    OpenTools();
    Tap(DevTools::HistoryButtonName);
    game->Seconds(0.5);
    auto& popup = Find<LevelsHistoryUI>(LevelsHistoryUI::ObjectName);
    ASSERT_TRUE(popup.IsOpen());
    std::string expected;
    for (const auto& entry : after.data) {
        // The newline goes in front of every entry but the first, so the expected text has no
        // trailing line break.
        expected += (expected.empty() ? "" : "\n") + std::string("Level ") + std::to_string(entry.level) +
                    " <color=green>" + entry.completeTime + "</color>";
    }
    EXPECT_EQ(popup.Lines().Text(), expected);
    EXPECT_FALSE(Find<UIElement>("HistoryEmpty").IsActiveSelf());
}

TEST_F(DevToolsGameTest, TheNoConnectionPopupFollowsTheReachability) {
    FakeReachability network;
    GameHarness::Options options = MenuOptions();
    // Puts the fake in the service table through the harness's hook, so the test controls the
    // connection from the start.
    options.customizeServices = [&network](PlatformServices& s) { s.reachability = &network; };
    Boot(std::move(options));
    auto& popup = Find<NoConnectionUI>(NoConnectionUI::ObjectName);
    EXPECT_FALSE(popup.IsOpen());

    // Other features ask the same service, so the watch's period shows in the popup alone: find
    // the look that opens it, then the next one comes 5 seconds later.
    network.Set(NetworkReachability::NotReachable);
    double waited = 0.0;
    // Steps of 0.1 s find the moment of the look to within one step; the limit of 5.2 s is one
    // period plus a small margin.
    while (!popup.IsOpen() && waited < 5.2) {
        game->Seconds(0.1);
        waited += 0.1;
    }
    ASSERT_TRUE(popup.IsOpen()) << "a look within 5 seconds";
    EXPECT_FALSE(game->TapUI(std::string(UIMainMenu::PlayButtonName))) << "the popup covers the menu";

    network.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The popup was seen at most one 0.1 s step after the look, so the next look is 4.9 to 5.0 s
    // away: not yet due after 4.7 s, but past after 5.2 s.
    game->Seconds(4.7);
    EXPECT_TRUE(popup.IsOpen()) << "no look before 5 seconds have passed";
    game->Seconds(0.5);
    EXPECT_FALSE(popup.IsOpen());
    network.Set(NetworkReachability::NotReachable);
    // Slightly more than one period, so at least one look falls inside the wait wherever it began.
    game->Seconds(5.1);
    EXPECT_TRUE(popup.IsOpen());
    // Carrier data closed the popup before and the local network does so here: both count as
    // connected.
    network.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    game->Seconds(5.1);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(DevToolsGameTest, TheDiagnosticsPanelShowsAttributionTimersAndAds) {
    // The attribution document from a file in place of the service.
    const std::string attribution = ::testing::TempDir() + "/simmer-diagnostics-attribution.json";
    std::ofstream(attribution) << R"({"campaign":"Summer_NonIncent","network":"Meta","clickLabel":"cl-7",)"
                               << R"("trackerName":"Summer Tracker","trackerToken":"tk1","adgroup":"Group B"})";
    // The setting takes a file path where a service address would stand, so the test needs no
    // network.
    Boot(MenuOptions({{"attributionUrl", attribution}}));
    game->Seconds(12.0);  // the attribution is asked 3 s after start; the ads load 5 s after the service
    OpenTools();
    Tap(DevTools::DiagnosticsButtonName);
    game->Seconds(0.5);
    auto& popup = Find<DiagnosticsUI>(DiagnosticsUI::ObjectName);
    ASSERT_TRUE(popup.IsOpen());
    const std::string& text = popup.Text().Text();
    // Each text includes the tag that closes the label's colour, which ties the value to its own
    // label. The user channel is not in the document as such: non_incent goes with the campaign
    // name Summer_NonIncent.
    for (const char* shown :
         {"Ad group: </color>Group B", "Campaign: </color>Summer_NonIncent", "Click label: </color>cl-7",
          "Tracker name: </color>Summer Tracker", "Inter timer: </color>180 s", "Inter timer insent: </color>180 s",
          "Interstitial loaded: </color>yes", "Rewarded loaded: </color>yes", "Interstitials watched: </color>0",
          "Network: </color>Meta", "User channel: </color>non_incent"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    std::remove(attribution.c_str());
}

}  // namespace
}  // namespace simmer
