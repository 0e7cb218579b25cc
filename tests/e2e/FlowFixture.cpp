/*
 * Drives the whole game through a harness for tests of its flow: it boots or restarts the app,
 * taps controls by name, reads the balances and plays a level to a win or a loss. The harness owns
 * the running game, and the accessors walk from it to the current scene on every call, so
 * references taken before a boot or restart must not be used after it. The bot is built on the app
 * and level of one run, which is why it is dropped before the harness is replaced or restarted. A
 * test boots first and uses the other helpers after that.
 */
#include "e2e/FlowFixture.h"

#include <map>

#include "platform/engine/Camera.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/AutoplayBot.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/GameScene.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGameOver.h"

namespace simmer {

// Defined here, where AutoplayBot is a complete type, as destroying the owned bot requires.
FlowTest::FlowTest() = default;
FlowTest::~FlowTest() = default;

void FlowTest::SetUp() {
    _null = std::fopen("/dev/null", "w");
}

// The bot goes first because it was given the app, the level and the output file; the file is
// closed last, once nothing can write to it.
void FlowTest::TearDown() {
    _bot.reset();
    harness.reset();
    if (_null != nullptr) {
        std::fclose(_null);
    }
}

GameHarness::Options FlowTest::Options(std::function<std::unique_ptr<InitModule>()> ads) {
    GameHarness::Options options;
    // The closure holds its own copy of ads because it runs after this function has returned.
    options.game = [ads] {
        SimmerGameOptions game;
        game.data.showTutorial = false;
        game.makeAdsModule = ads;
        return MakeSimmerGame(std::move(game));
    };
    return options;
}

void FlowTest::Boot(GameHarness::Options options) {
    _bot.reset();
    harness = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(harness->Boot()) << harness->LastError();
}

// The callback runs between building the harness and booting it, so files it puts into the data
// folder are there for the first start.
void FlowTest::BootPrepared(GameHarness::Options options, const std::function<void(const std::string&)>& prepare) {
    _bot.reset();
    harness = std::make_unique<GameHarness>(std::move(options));
    prepare(harness->DataDir());
    ASSERT_TRUE(harness->Boot()) << harness->LastError();
}

// Keeps the same harness, so the game starts again on the data it has already saved.
void FlowTest::Reboot() {
    _bot.reset();
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
}

void FlowTest::BootToMenu(GameHarness::Options options) {
    Boot(std::move(options));
    harness->Seconds(2.6);
}

// The reached level is set in a running game and then read back after a restart, so the test
// begins from a stored level as a returning player would. The last check fails if the value was
// not kept.
void FlowTest::BootAtLevel(int maxReached) {
    BootToMenu();
    Level().SetMaxLevels(maxReached);
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    ASSERT_EQ(Level().MaxReached(), maxReached);
}

// The reference cast throws std::bad_cast if the app is running some other game.
SimmerGame& FlowTest::Game() {
    return dynamic_cast<SimmerGame&>(*harness->App().Game());
}
GameController& FlowTest::Flow() {
    return *Game().Scene()->Game();
}
UIController& FlowTest::Pages() {
    return *Game().Scene()->UI();
}
LevelController& FlowTest::Level() {
    return *Game().Scene()->Level();
}

bool FlowTest::Displayed(const UIPage* page) const {
    return page != nullptr && page->isPageDisplayed;
}

void FlowTest::Tap(const std::string& name) {
    ASSERT_TRUE(harness->TapUI(name)) << name << ": " << harness->LastError();
    harness->Frames(3);
}

int FlowTest::Coins() const {
    return CurrenciesController::Get(CurrencyType::Coins);
}
int FlowTest::Money() const {
    return CurrenciesController::Get(CurrencyType::Money);
}
int FlowTest::Lives() const {
    return LivesManager::Lives();
}

namespace {

// The kinds in the dock, by tile data.
std::map<const TileData*, int> DockKinds(LevelController& level) {
    std::map<const TileData*, int> inDock;
    for (const SlotBehavior* slot : level.Dock()->Slots()) {
        // A case being removed is already leaving the dock and must not count towards a set.
        if (const auto& c = slot->GetSlotCase(); c && !c->IsBeingRemoved) {
            if (const auto* t = dynamic_cast<const TileBehavior*>(c->Behavior)) {
                ++inDock[t->GetTileData()];
            }
        }
    }
    return inDock;
}

// A pick that finishes a set with tiles already free: what the dock holds plus the free tiles
// of its kind reach three. Tests that must win play these first and the greedy bot otherwise.
TileBehavior* ChooseWinningTile(LevelController& level) {
    const std::map<const TileData*, int> inDock = DockKinds(level);
    std::map<const TileData*, std::vector<TileBehavior*>> freeTiles;
    for (TileBehavior* candidate : level.GetClickableTiles()) {
        if (!candidate->IsBlocked() && candidate->IsClickable()) {
            freeTiles[candidate->GetTileData()].push_back(candidate);
        }
    }
    int used = 0;
    for (const auto& [kind, count] : inDock) {
        // Counts the occupied slots, whatever their kind.
        used += count;
    }
    TileBehavior* best = nullptr;
    int bestHeld = -1;
    for (const auto& [kind, tiles] : freeTiles) {
        const auto it = inDock.find(kind);
        // Three of a kind make a set, so only the remainder counts: 0, 1 or 2 held, leaving 3, 2
        // or 1 missing. With seven slots and five in use, a kind with none held needs three more
        // and is passed over (5 + 3 > 7), while a kind with one held needs two and just fits.
        const int held = it != inDock.end() ? it->second % 3 : 0;
        const int missing = 3 - held;
        // Room for the whole set keeps the dock from filling halfway through it.
        if (static_cast<int>(tiles.size()) >= missing &&
            used + missing <= static_cast<int>(level.Dock()->Slots().size()) && held > bestHeld) {
            best = tiles.front();
            bestHeld = held;
        }
    }
    // Null when no set can be finished from the free tiles, and the caller then asks the bot.
    // Among kinds with equal counts the first in the map wins, and the map is ordered by pointer.
    return best;
}

}  // namespace

// Returns true only if the end screen asked for is showing, so a loss while trying to win, or
// running out of steps, gives false. If an end screen is already up at the call, no tile is
// played.
bool FlowTest::PlayLevel(bool win) {
    if (!_bot) {
        _bot = std::make_unique<AutoplayBot>(harness->App(), Level(), 1000, _null);
    }
    LevelController& level = Level();
    for (int step = 0; step < 4000; ++step) {
        if (IsShown<UIComplete>() || IsShown<UIGameOver>()) {
            break;
        }
        // Time moves on before the checks, so each continue below still lets loading and
        // animations progress.
        harness->Frames(1);
        RaycastController* gate = level.Raycast();
        if (!level.IsLevelLoaded() || gate == nullptr || !gate->IsActive() || !level.SubmitIsAllowed() ||
            !Flow().IsGameActive()) {
            continue;
        }
        TileBehavior* tile = nullptr;
        if (win) {
            tile = ChooseWinningTile(level);
            if (tile == nullptr) {
                tile = _bot->ChooseTile();
            }
        } else {
            std::map<const TileData*, int> inDock;
            for (const SlotBehavior* slot : level.Dock()->Slots()) {
                if (const auto& c = slot->GetSlotCase(); c && !c->IsBeingRemoved) {
                    if (const auto* t = dynamic_cast<const TileBehavior*>(c->Behavior)) {
                        ++inDock[t->GetTileData()];
                    }
                }
            }
            for (TileBehavior* candidate : level.GetClickableTiles()) {
                // To lose, a third tile of a kind is never picked, so no set clears and the dock
                // fills up. With two of A and one of B docked, A is skipped and B or a new kind is
                // taken. A kind not yet docked reads as 0.
                if (inDock[candidate->GetTileData()] < 2) {
                    tile = candidate;
                    break;
                }
            }
        }
        float x = 0.0f, y = 0.0f;
        // Without a tile or a point to press it on, the step only waits a frame and the choice is
        // made afresh.
        if (tile == nullptr || !AutoplayBot::TapPoint(harness->App(), *tile, x, y)) {
            continue;
        }
        harness->App().InjectPointer({0, PointerPhase::Down, {x, y}});
        harness->App().InjectPointer({0, PointerPhase::Up, {x, y}});
        // Gives the pick a few frames to reach the dock before the next choice counts its
        // contents.
        harness->Frames(6);
    }
    // The end screen comes after the in-level screen has closed.
    harness->Frames(2);
    return win ? IsShown<UIComplete>() : IsShown<UIGameOver>();
}

}  // namespace simmer
