// The shell around a level, end to end: loading, main menu, play, complete, game over, the lives
// and reward rules of the buttons, restarts, and taps at awkward moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "e2e/FlowFixture.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/data/TileData.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelSave.h"
#include "save/SaveController.h"
#include "puzzle/tiles/TileFactory.h"
#include "shell/audio/AudioController.h"
#include "shell/currencies/CurrenciesHelper.h"
#include "shell/flow/GameLoading.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/LevelFlow.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/LevelMap.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

TEST_F(FlowTest, FirstStartShowsTheLoadingScreenForTwoSecondsThenTheMainMenu) {
    // The capture starts before the boot, so the checks at the end also cover messages logged
    // while the game was starting.
    ScopedLogCapture log;
    Boot();
    harness->Frames(10);
    auto* message = harness->App().UI().FindAs<Label>("LoadingMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Text(), GameLoading::LoadingMessage);
    EXPECT_FALSE(Game().GetInitialiser()->Loading().IsFinished());

    // The 10 frames already run are about 0.17 seconds, which makes 1.87 here; the 0.6 below
    // brings it to 2.47, past the minimum.
    harness->Seconds(1.7);  // just under the 2.0 s minimum
    EXPECT_FALSE(Game().GetInitialiser()->Loading().IsFinished());
    harness->Seconds(0.6);
    EXPECT_TRUE(Game().GetInitialiser()->Loading().IsFinished());
    EXPECT_EQ(message->Text(), GameLoading::DoneMessage);
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIComplete>());
    EXPECT_FALSE(IsShown<UIGameOver>());
    EXPECT_EQ(PageOf<UIMainMenu>()->PlayButton().Caption().Text(), "Play lv. 1");
    EXPECT_FALSE(log.Contains(GameLoading::ForgotReadyMessage));
    EXPECT_FALSE(log.Contains("doesn't have"));
    // Modules above the shell find the controller through the scene.
    EXPECT_EQ(GameController::Find(harness->App().World()), &Flow());
}

TEST_F(FlowTest, EveryKindsPictureAndTheLargestBoardsTilesAreMadeBehindTheLoadingScreen) {
    BootToMenu();
    auto* renderer = dynamic_cast<SdlRenderer*>(&harness->App().Renderer());
    ASSERT_NE(renderer, nullptr);
    const LevelDatabase& catalogue = *Level().Database();
    const std::size_t emoji = renderer->HeldPictureBytes().emoji;
    // A lower bound of 100 by 100 pixels at four bytes, so 40,000 bytes for each kind; larger
    // pictures pass too.
    EXPECT_GE(emoji, catalogue.tiles.size() * 100 * 100 * 4);
    for (const TileData& kind : catalogue.tiles) {
        // Asking for a picture that was not made yet would add to the held bytes, so an unchanged
        // total shows that they were all there.
        renderer->Emoji(kind.tileTemplate.icon);
    }
    EXPECT_EQ(renderer->HeldPictureBytes().emoji, emoji) << "no kind's picture was left to make";

    const std::size_t tiles = Level().Tiles()->CreatedCount();
    // Enough tiles must exist for the largest board, and the unchanged count after starting a
    // level shows that they are reused, with none created during play.
    EXPECT_GE(tiles, static_cast<std::size_t>(catalogue.LargestBoard()));
    Tap("PlayButton");
    harness->Seconds(1.0);
    ASSERT_TRUE(IsShown<UIGame>());
    EXPECT_EQ(Level().Tiles()->CreatedCount(), tiles) << "the board took waiting tiles";
    EXPECT_EQ(renderer->HeldPictureBytes().emoji, emoji);
}

// Lives, coins and money are compared with values taken before play, and again after the next
// level starts, which catches a reward or a life counted a second time.
TEST_F(FlowTest, PlayCompleteGrantsCoinsAndMoneyOnceAndCostsOneLife) {
    BootToMenu();
    const int coins = Coins(), money = Money();
    ASSERT_EQ(Lives(), 5);
    Tap("PlayButton");
    harness->Seconds(0.3);  // the menu fades out first
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIMainMenu>());
    EXPECT_EQ(Lives(), 5);  // the life goes two seconds later
    // With the 0.3 above this makes 2.4 seconds since the tap, just past the moment the life is
    // taken.
    harness->Seconds(2.1);
    EXPECT_EQ(Lives(), 4);

    ASSERT_TRUE(PlayLevel(true));
    const int reward = Level().CurrentReward();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(PageOf<UIComplete>()->currentReward, reward);
    // The reward counts up on screen before it is paid, so the balances are read only after that
    // has ended.
    harness->Seconds(4.0);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(Money(), money + 10);
    EXPECT_EQ(PageOf<UIComplete>()->CoinsRewardLabel().Text(), "+" + std::to_string(reward));
    EXPECT_EQ(PageOf<UIComplete>()->MoneyRewardLabel().Text(), "+10");
    EXPECT_EQ(Services().prefs->GetInt(GameController::LevelsCompletedKey, 0), 1);

    // Level 1 done: "Next level" goes straight on without touching lives or paying again.
    EXPECT_EQ(PageOf<UIComplete>()->NextButton().Caption().Text(), UIComplete::NextLevelText);
    Tap("NextButton");
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIComplete>());
    // Displayed counts from zero, so 1 is the second level.
    EXPECT_EQ(Level().Displayed(), 1);
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(Money(), money + 10);
}

// Lives go from 5 to 4 for the first start and to 3 for the replay, which plays the same level
// again. They are then set to 0 directly, so the refused replay can be tested without losing three
// more times.
TEST_F(FlowTest, ReplayAfterAFailureCostsALifeAndAddLivesPanelOpensWithoutOne) {
    BootToMenu();
    Tap("PlayButton");
    harness->Seconds(2.1);
    ASSERT_EQ(Lives(), 4);
    ASSERT_TRUE(PlayLevel(false));
    EXPECT_FALSE(Flow().IsGameActive());
    harness->Seconds(2.0);  // buttons scale in
    Tap("ReplayButton");
    harness->Seconds(1.0);
    EXPECT_EQ(Lives(), 3);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_FALSE(IsShown<UIMainMenu>());
    EXPECT_TRUE(Flow().IsGameActive());
    EXPECT_EQ(Level().Displayed(), 0);

    // Out of lives: replay opens the add-lives panel and nothing else happens.
    ASSERT_TRUE(PlayLevel(false));
    harness->Seconds(2.0);
    LivesManager::SetLives(0);
    Tap("ReplayButton");
    EXPECT_TRUE(Game().Scene()->LivesPanel()->IsPanelOpened());
    EXPECT_TRUE(IsShown<UIGameOver>());
    EXPECT_EQ(Lives(), 0);
}

TEST_F(FlowTest, ACompletionReportAfterAFailureIsIgnored) {
    BootToMenu();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(false));
    const int completed = Services().prefs->GetInt(GameController::LevelsCompletedKey, 0);
    // Both reports are made by hand after the level has already ended in failure. The first
    // outcome has to stand: no complete screen and no change to the stored number of completed
    // levels.
    Flow().OnLevelCompleted();
    Flow().OnLevelFailed();
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIGameOver>());
    EXPECT_FALSE(IsShown<UIComplete>());
    EXPECT_EQ(Services().prefs->GetInt(GameController::LevelsCompletedKey, 0), completed);
}

TEST_F(FlowTest, CurrenciesAndLevelSurviveARestart) {
    BootToMenu();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(true));
    harness->Seconds(4.0);
    const int coins = Coins(), money = Money(), lives = Lives();
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Lives(), lives);
    // One completed level gives a progress of 1 counted from zero, and the button shows it counted
    // from one as level 2.
    EXPECT_EQ(Level().MaxReached(), 1);
    EXPECT_EQ(PageOf<UIMainMenu>()->PlayButton().Caption().Text(), "Play lv. 2");
}

// Every click is heard once: the global click and a button's own sound (the settings buttons play
// theirs after switching the volume) never both play.
TEST_F(FlowTest, EveryButtonClicksOnce) {
    BootToMenu();
    auto* audio = dynamic_cast<SilentAudioDevice*>(harness->Services().audio);
    ASSERT_NE(audio, nullptr);
    const std::string click = AudioController::GetSounds().buttonSound->Name();
    const auto plays = [&] { return audio->PlayCount(click); };
    struct Case {
        const char* button;
        const char* what;
    };
    for (const Case& c :
         {Case{"SettingsGear", "a button with its own sound"}, Case{"SoundToggle/Face", "the sound switched off"},
          Case{"SoundToggle/Face", "the sound switched back on"}, Case{"PlayButton", "a button without one"}}) {
        const int before = plays();
        Tap(c.button);
        harness->Seconds(0.3);
        EXPECT_EQ(plays() - before, 1) << c.what;
    }
}

// The quit button from the sixth level on, the home button once the fifth is behind the player.
TEST_F(FlowTest, QuitAndHomeButtonsFollowTheLevelRules) {
    struct Case {
        int maxReached;
        bool shown;
    };
    // 4 and 5 lie on either side of the rule, so a limit that is off by one fails one of the two
    // cases.
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.maxReached);
        BootAtLevel(c.maxReached);
        // An earlier level from the map, so completing it leaves the reached level where it is.
        LevelMap& map = PageOf<UIMainMenu>()->Map();
        // Node 1 counts from zero and is the button named LevelButton_2. It is scrolled into view,
        // and two frames run, before it is tapped.
        map.ScrollTo(*map.NodeButton(1));
        harness->Frames(2);
        Tap("LevelButton_2");
        harness->Seconds(0.5);
        EXPECT_EQ(PageOf<UIGame>()->IsQuitButtonShown(), c.shown);
        ASSERT_TRUE(PlayLevel(true));
        harness->Seconds(4.0);
        EXPECT_EQ(PageOf<UIComplete>()->HomeButtonElement().IsActiveSelf(), c.shown);
        EXPECT_EQ(Level().MaxReached(), c.maxReached);
    }
}

// On a phone and a tablet, early and late in the game: the level is named once as the map's title
// ("LEVEL n") and once as what the button does ("Play lv. n"), and no button or dot of the map's
// path comes up to the title.
TEST_F(FlowTest, TheMenuNamesTheLevelOnceAndItsMapKeepsClearOfTheTitle) {
    const auto overlaps = [](const RectF& a, const RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1080, 1920}, Size{1080, 2400}, Size{1536, 2048}}) {
        for (const int reached : {1, 8, 9, 98, 99}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", next level " << reached + 1);
            GameHarness::Options options = Options();
            options.width = size.width;
            options.height = size.height;
            BootToMenu(options);
            Level().SetMaxLevels(reached);
            ASSERT_TRUE(harness->Restart()) << harness->LastError();
            harness->Seconds(2.6);
            const std::string level = "LEVEL " + std::to_string(reached + 1);

            std::vector<const Label*> named;
            for (const auto& canvas : harness->App().UI().Canvases()) {
                WalkTree(*canvas, false, [&named](const UIElement& e) {
                    const auto* label = dynamic_cast<const Label*>(&e);
                    if (label != nullptr && label->IsActiveInHierarchy() && label->Text().rfind("LEVEL ", 0) == 0) {
                        named.push_back(label);
                    }
                    return false;
                });
            }
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named[0]->Text(), level);
            EXPECT_EQ(PageOf<UIMainMenu>()->PlayButton().Caption().Text(), "Play lv. " + std::to_string(reached + 1));

            // A clear band of a quarter of the title's height around it.
            RectF title = named[0]->PixelRect();
            const float band = title.h * 0.25f;
            title = {title.x - band, title.y - band, title.w + band * 2.0f, title.h + band * 2.0f};
            LevelMap& map = PageOf<UIMainMenu>()->Map();
            const RectF view = map.PixelRect();
            int seen = 0;
            WalkTree(map.Content(), false, [&](const UIElement& e) {
                const bool part = e.Name() == "PathDot" || e.Name().rfind("LevelButton_", 0) == 0;
                if (!part || !e.IsActiveInHierarchy()) {
                    return false;
                }
                const RectF r = e.PixelRect();
                // Only what the map's view lets through is drawn.
                const float top = std::max(r.y, view.y), bottom = std::min(r.y + r.h, view.y + view.h);
                if (bottom <= top) {
                    return false;
                }
                ++seen;
                EXPECT_FALSE(overlaps({r.x, top, r.w, bottom - top}, title)) << e.Name() << " under the title";
                return false;
            });
            EXPECT_GT(seen, 6);
        }
    }
}

// However far the player got, the map holds the same buttons, the next level centred among them;
// scrolled down to the first level, the buttons follow and a tap replays it.
TEST_F(FlowTest, TheLevelMapHoldsTheSameButtonsAtAnyProgressAndReachesEveryLevel) {
    // Zero means not measured yet: the pass at level 1 sets the number and the pass at level 75
    // has to match it.
    std::size_t elements = 0;
    for (const int reached : {1, 75}) {
        SCOPED_TRACE(reached);
        BootAtLevel(reached);
        LevelMap& map = PageOf<UIMainMenu>()->Map();
        const auto count = [&map] {
            std::size_t n = 0;
            WalkTree(map.Content(), true, [&n](const UIElement&) {
                ++n;
                return false;
            });
            return n;
        };
        if (elements == 0) {
            elements = count();
        }
        EXPECT_EQ(count(), elements);
        // The map holds the levels from 0 to `reached`, which is `reached` + 1 of them, and then a
        // fixed number of locked ones.
        EXPECT_EQ(map.LevelCount(), reached + 1 + LevelMap::LockedAhead);
        ASSERT_NE(map.NodeButton(reached), nullptr);
        EXPECT_TRUE(map.NodeButton(reached)->Interactable());
        EXPECT_FALSE(map.NodeButton(reached + 1)->Interactable());
        // Two different reasons for having no button: at 75 the first level is too far from the
        // visible part, and at 1 the index equal to the level count is past the last level.
        EXPECT_EQ(map.NodeButton(reached > 20 ? 0 : map.LevelCount()), nullptr);

        map.SetScrollOffset(map.MaxOffset());  // the far end from the locked levels
        harness->Frames(2);
        ASSERT_NE(map.NodeButton(0), nullptr);
        // After scrolling across the whole map the number of elements must be the same, so buttons
        // are reused and not added.
        EXPECT_EQ(count(), elements);
        map.ScrollTo(*map.NodeButton(0));
        harness->Frames(2);
        Tap(LevelMap::ButtonNameFor(0));
        harness->Seconds(0.5);
        EXPECT_TRUE(IsShown<UIGame>());
        EXPECT_EQ(Level().Displayed(), 0);
    }
}

// Starting takes the lives from 5 to 4, and claiming on the complete screen brings them back to 5
// and returns to the menu instead of starting the next level.
TEST_F(FlowTest, HomeFromTheCompleteScreenGivesTheLifeBackAndClaimGoesHomeAfterLevelFive) {
    BootAtLevel(5);  // the sixth level next
    Tap("PlayButton");
    harness->Seconds(2.1);
    ASSERT_EQ(Lives(), 4);
    ASSERT_TRUE(PlayLevel(true));
    harness->Seconds(4.0);
    EXPECT_EQ(PageOf<UIComplete>()->NextButton().Caption().Text(), UIComplete::ClaimText);
    Tap("NextButton");
    harness->Seconds(1.0);
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_EQ(Lives(), 5);
}

TEST_F(FlowTest, AStoredLevelRecordOutOfRangeIsClampedOnLoad) {
    struct Case {
        std::int32_t stored;
        std::int32_t maxReached;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::max(), LevelSave::MaxLevelIndex},
        {-5, 0},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto* save = SaveController::GetSaveObject<LevelSave>(LevelSave::RecordName);
        ASSERT_NE(save, nullptr);
        save->MaxReachedLevelIndex = c.stored;
        save->DisplayLevelIndex = c.stored;
        save->RandomLevelsPlayed = c.stored;
        SaveController::MarkAsSaveIsRequired();
        ASSERT_TRUE(harness->Restart()) << harness->LastError();
        harness->Seconds(2.6);
        EXPECT_EQ(Level().MaxReached(), c.maxReached);
        EXPECT_EQ(Level().Displayed(), c.maxReached);
        auto* label = harness->App().UI().FindAs<Label>("LevelNumberText");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), "LEVEL " + std::to_string(c.maxReached + 1));
        // A level of that number loads and its numbering moves on without overflowing.
        Tap("PlayButton");
        harness->Seconds(2.5);
        EXPECT_TRUE(IsShown<UIGame>());
        EXPECT_EQ(Level().Displayed(), c.maxReached);
        Pages().Hide<UIGame>();
        Flow().ReturnToMenu();
        harness->Seconds(1.0);
    }
}

TEST_F(FlowTest, QuittingALevelCostsItsOneLifeWhateverTheTiming) {
    struct Case {
        int livesAtPlay;
        double quitAfter;
        bool refilledBeforeQuit;  // lives are full again when the player quits
        int livesAfter;
    };
    const Case cases[] = {
        {5, 0.5, false, 4},  // before the delayed removal: the quit takes it, the delay does not
        {5, 3.0, false, 4},  // after it
        {3, 0.5, false, 2}, {3, 3.0, false, 2}, {5, 3.0, true, 5},  // the attempt has paid already
    };
    BootAtLevel(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.livesAtPlay << " lives, quit after " << c.quitAfter << " s");
        LivesManager::SetLives(c.livesAtPlay);
        Tap("PlayButton");
        harness->Seconds(c.quitAfter);
        if (c.refilledBeforeQuit) {
            LivesManager::SetLives(LivesManager::MaxLives());
        }
        Tap("QuitButton");
        harness->Seconds(0.5);
        Tap("QuitConfirm");
        harness->Seconds(3.0);
        EXPECT_TRUE(IsShown<UIMainMenu>());
        EXPECT_FALSE(Flow().IsGameActive());
        EXPECT_EQ(Lives(), c.livesAfter);
    }
}

TEST_F(FlowTest, DoubleTapsAndTapsWithoutLivesStartNothingTwice) {
    BootToMenu();
    // Two presses before the menu has gone: one level, one life.
    ASSERT_TRUE(harness->TapUI("PlayButton"));
    harness->TapUI("PlayButton");
    harness->Seconds(2.5);
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(IsShown<UIGame>());

    ASSERT_TRUE(PlayLevel(true));
    harness->Seconds(4.0);
    const int coins = Coins();
    ASSERT_TRUE(harness->TapUI("NextButton"));
    harness->TapUI("NextButton");
    harness->Seconds(1.0);
    EXPECT_EQ(Level().Displayed(), 1);
    EXPECT_EQ(Coins(), coins);

    // No lives: the add-lives panel opens and no level starts. Leaving hides the level screen
    // first, as the quit does.
    Pages().Hide<UIGame>();
    Flow().ReturnToMenu();
    harness->Seconds(0.5);
    LivesManager::SetLives(0);
    Tap("PlayButton");
    harness->Seconds(2.5);
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(Flow().IsGameActive());
    EXPECT_TRUE(Game().Scene()->LivesPanel()->IsPanelOpened());
    EXPECT_EQ(Lives(), 0);
}

TEST_F(FlowTest, QuittingRightAfterTheLevelStartsLeavesACleanMenu) {
    // Progress 6 is past the point where the quit button appears, which this test needs in order
    // to leave so early.
    BootAtLevel(6);
    ASSERT_TRUE(harness->TapUI("PlayButton"));
    harness->Seconds(0.45);  // the quit button has faded in; the board is still arriving
    Tap("QuitButton");
    Tap("QuitConfirm");
    // Three seconds outlast what the start had set going, such as the board's arrival and the life
    // taken at two seconds, so anything that still acted on the closed level would show in the
    // checks.
    harness->Seconds(3.0);
    EXPECT_TRUE(IsShown<UIMainMenu>());
    EXPECT_FALSE(IsShown<UIGame>());
    EXPECT_FALSE(Flow().IsGameActive());
    EXPECT_EQ(Level().GetLevelRepresentation(), nullptr);
}

TEST_F(FlowTest, AWonRewardIsStoredAtOnceWhileItsCountersCatchUpAsTheIconsLand) {
    BootToMenu();
    const int coins = Coins(), money = Money();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(true));
    const int reward = Level().CurrentReward();
    UIComplete& complete = *PageOf<UIComplete>();
    harness->Frames(5);  // counting up: stored already, so a write now (the automatic save) holds it
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(Money(), money + 10);
    EXPECT_TRUE(SaveController::IsSaveRequired());
    EXPECT_EQ(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins));
    EXPECT_EQ(complete.MoneyCounter().Amount().Text(), CurrenciesHelper::Format(money));
    EXPECT_FALSE(complete.IsBaseRewardPaid());

    // Focus loss lands what is in the air without paying it twice, and writes it.
    harness->App().World().BroadcastFocus(false);
    EXPECT_TRUE(complete.IsBaseRewardPaid());
    EXPECT_EQ(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins + reward));
    EXPECT_FALSE(SaveController::IsSaveRequired());
    harness->App().World().BroadcastFocus(true);
    harness->Seconds(4.0);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(Money(), money + 10);
    EXPECT_EQ(complete.MoneyCounter().Amount().Text(), CurrenciesHelper::Format(money + 10));

    ASSERT_TRUE(harness->Restart());
    harness->Seconds(2.6);
    EXPECT_EQ(Coins(), coins + reward);
}

TEST_F(FlowTest, TheCountersShowTheRewardOnlyWhenItsIconsLand) {
    BootToMenu();
    const int coins = Coins();
    Tap("PlayButton");
    ASSERT_TRUE(PlayLevel(true));
    const int reward = Level().CurrentReward();
    UIComplete& complete = *PageOf<UIComplete>();
    int frames = 0;
    while (!complete.IsBaseRewardPaid() && frames < 600) {
        EXPECT_EQ(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins)) << "frame " << frames;
        harness->Frames(1);
        ++frames;
    }
    ASSERT_TRUE(complete.IsBaseRewardPaid());
    EXPECT_GT(frames, 30);  // counted up and flown, not landed on the spot
    EXPECT_EQ(complete.CoinsCounter().Amount().Text(), CurrenciesHelper::Format(coins + reward));
    EXPECT_EQ(Coins(), coins + reward);
}

}  // namespace
}  // namespace simmer

namespace simmer {
namespace {

TEST_F(FlowTest, DeveloperControlsStepAndPickTheLevelWithoutTouchingLives) {
    BootToMenu();
    Tap("PlayButton");
    harness->Seconds(2.1);
    // Read after the start has taken its life, so any later change would come from the developer
    // controls.
    const int lives = Lives();
    ASSERT_FALSE(PageOf<UIGame>()->DevControls().IsActiveSelf());
    Tap("DevButton");
    ASSERT_TRUE(PageOf<UIGame>()->DevControls().IsActiveSelf());
    Tap("DevLevelUp");
    harness->Seconds(1.0);
    EXPECT_EQ(Level().Displayed(), 1);
    EXPECT_TRUE(IsShown<UIGame>());
    EXPECT_TRUE(Flow().IsGameActive());

    // The controls are opened again before each step. The level goes from 1 to 0 on the first step
    // down and has to stay at 0 on the second.
    Tap("DevButton");
    Tap("DevLevelDown");
    harness->Seconds(1.0);
    Tap("DevButton");
    Tap("DevLevelDown");  // not below the first level
    harness->Seconds(1.0);
    EXPECT_EQ(Level().Displayed(), 0);

    Tap("DevButton");
    // The field counts levels from one as the player sees them, so typing 7 must load index 6.
    harness->App().UI().FindAs<InputField>("DevLevelInput")->SetText("7");
    Tap("DevGoToLevel");
    harness->Seconds(1.0);
    EXPECT_EQ(Level().Displayed(), 6);
    EXPECT_EQ(Lives(), lives);
}

}  // namespace
}  // namespace simmer
