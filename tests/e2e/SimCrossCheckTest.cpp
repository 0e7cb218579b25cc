// The logic-only level model against the real level controller: the same seed deals the same
// board, and the same taps and power-ups, applied to both and each run until the level rests,
// leave the same board, dock and outcome. Many random playouts with effects on most tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/effects/IceTileEffect.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUType.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/sim/SimBots.h"
#include "puzzle/sim/SimLayout.h"
#include "puzzle/sim/SimLevel.h"
#include "puzzle/sim/SimRunner.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileEffect.h"
#include "puzzle/view/PuzzleGame.h"
#include "utilities/Event.h"
#include "utilities/Random.h"

namespace simmer {
namespace {

TileEffectType EffectOf(const TileBehavior& tile) {
    return tile.Effect() != nullptr ? tile.Effect()->effectType : TileEffectType::None;
}

class CrossCheck {
public:
    explicit CrossCheck(std::uint64_t seed) : _harness(MakeOptions(seed)) {}

    bool Boot() {
        if (!_harness.Boot()) {
            return false;
        }
        _game = dynamic_cast<PuzzleGame*>(_harness.App().Game());
        _level = _game->Controller();
        _dock = _level->Dock();
        _powerUps = &_game->PowerUps()->Controller();
        // Every stage of the difficulty lays all four effects, on 60 % of the tiles, from level 0.
        TileEffectDifficulty& difficulty = _game->PowerUps()->Difficulty();
        TileEffectDifficultylTypes all;
        for (auto* list : {&all.stage_0, &all.stage_1, &all.stage_2, &all.stage_3, &all.stage_4, &all.stage_5}) {
            *list = {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice, TileEffectType::Link};
        }
        difficulty.settings.data = {all};
        difficulty.RefreshData(60.0f, 0.0f, 1, 0);
        for (const auto& settings : _powerUps->Database().powerUps) {
            settings->requiredLevel = 0;
        }
        _bag += LevelController::OnLevelComplete.Subscribe([this](int) { _real = SimOutcome::Won; });
        _bag += LevelController::OnLevelFail.Subscribe([this](int) { _real = SimOutcome::Lost; });
        _bag += LevelController::OnLevelStart.Subscribe([this](int) { ++_starts; });
        _harness.Frames(3);
        return true;
    }
    const std::string& Error() const { return _harness.LastError(); }

    // Deals catalogue level `index` on both sides from `seed`.
    std::string Start(int index, std::uint64_t seed) {
        // A finished level loads the next one after a delay; let that pass first.
        _harness.Seconds(PuzzleGame::NextLevelDelaySeconds + 0.2);
        for (const auto& settings : _powerUps->Database().powerUps) {
            _powerUps->SetPowerUpAmount(settings->type, 99);
        }
        EffectRollSettings effects = _level->effectSettings;
        effects.maxReached = _level->MaxReached();
        Services().random->Reseed(seed);
        _level->LoadLevel(index);
        _harness.Frames(3);
        _starts = 0;
        _real = SimOutcome::Playing;

        _layout = std::make_unique<SimLayout>(_game->Database().levels[static_cast<std::size_t>(index)]);
        _sim = std::make_unique<SimLevel>(*_layout);
        Random random(seed);
        DealCatalogueLevel(*_sim, _game->Database(), index, effects, random);
        _tiles.clear();
        _index.clear();
        for (TileBehavior* tile : _level->BoardTiles()) {
            _index[tile] = static_cast<int>(_tiles.size());
            _tiles.push_back(tile);
        }
        for (const TileBehavior* tile : _tiles) {
            effectsLaid += EffectOf(*tile) != TileEffectType::None ? 1 : 0;
        }
        return Compare();
    }

    // A tap on a model tile through the real pointer path; empty when both sides agree after it.
    std::string Tap(int tile) {
        const SimTile& t = _sim->Tile(tile);
        _last = "tap on tile " + std::to_string(tile) + " of kind " + std::to_string(t.kind) + " (" +
                std::string(ToString(t.effect)) + ", partner " + std::to_string(t.partner) + ") with" + DockText();
        const bool accepted = _sim->Tap(tile);
        const ElementPosition& at = _tiles[static_cast<std::size_t>(tile)]->GetElementPosition();
        if (!_harness.TapTile(at.x, at.y, at.layerId)) {
            return "the tap did not reach " + at.ToString() + ": " + _harness.LastError();
        }
        taps += accepted ? 1 : 0;
        refusals += accepted ? 0 : 1;
        return Settle();
    }

    std::string UsePowerUp(SimPowerUp type, std::uint64_t seed) {
        _last = "power-up " + std::string(ToString(static_cast<PUType>(type))) + " with" + DockText();
        Services().random->Reseed(seed);
        Random random(seed);
        const bool model = _sim->UsePowerUp(type, random);
        const bool real = _powerUps->UsePowerUp(static_cast<PUType>(type));
        if (model != real) {
            return std::string("power-up ") + ToString(static_cast<PUType>(type)) + (real ? " taken" : " refused") +
                   " by the controller, the other way by the model";
        }
        powerUpsUsed[static_cast<std::size_t>(type)] += real ? 1 : 0;
        return Settle();
    }

    SimLevel& Model() { return *_sim; }
    int LevelCount() const { return _game->Database().AmountOfLevels(); }
    // The dock came to rest still holding temporary slots, which the model never keeps.
    bool DockKeptTemporarySlots() const { return _dock->AddedDepth() > 0; }

    int effectsLaid = 0;
    int taps = 0;
    int refusals = 0;
    // Rests at which the dock still kept temporary slots (the model holds none between steps).
    int leftoverDepths = 0;
    std::array<int, SimPowerUpCount> powerUpsUsed{};

private:
    static GameHarness::Options MakeOptions(std::uint64_t seed) {
        GameHarness::Options options;
        options.seed = seed;
        options.game = [] { return MakePuzzleGame(); };
        options.settings = {{"spawnAnimation", "Instant"}};
        return options;
    }

    // The model's dock as tile:kind, for failure messages.
    std::string DockText() const {
        std::string text = " dock [";
        for (const int d : _sim->Dock()) {
            text += " " + std::to_string(d) + ":" + std::to_string(_sim->Tile(d).kind);
        }
        return text + " ]";
    }

    bool AtRest() const {
        return !_dock->IsBusy() && _level->ReturningTiles().empty() && !_level->IsBusy() && _level->IsRaycastEnabled;
    }

    // Runs frames until flights, matches, linked partners and power-ups have all come to rest.
    std::string Settle() {
        // A full dock may be reported only by the dock's periodic check, every 15 frames: wait
        // longer than that when the model says the dock is full.
        const bool full = static_cast<int>(_sim->Dock().size()) >= _sim->Capacity();
        const int quietFrames = full ? 16 : 3;
        int quiet = 0;
        for (int frame = 0; frame < 300 && quiet < quietFrames; ++frame) {
            _harness.Frames(1);
            quiet = AtRest() ? quiet + 1 : 0;
        }
        if (quiet < quietFrames) {
            return "the level never came to rest after " + _last + " (dock busy " + std::to_string(_dock->IsBusy()) +
                   ", level busy " + std::to_string(_level->IsBusy()) + ", taps on " +
                   std::to_string(_level->IsRaycastEnabled) + ", added depth " + std::to_string(_dock->AddedDepth()) +
                   ")";
        }
        leftoverDepths += _dock->AddedDepth() > 0 ? 1 : 0;
        if (_starts != 0) {
            return "another level started before the comparison";
        }
        const std::string broken = Compare();
        return broken.empty() ? broken : broken + " after " + _last;
    }

    std::string Compare() const {
        std::ostringstream out;
        if (_real != _sim->Outcome()) {
            out << "outcome: controller " << static_cast<int>(_real) << ", model " << static_cast<int>(_sim->Outcome());
            return out.str();
        }
        const LevelRepresentation& board = *_level->GetLevelRepresentation();
        if (board.Tiles().size() != _sim->BoardOrder().size()) {
            out << "board tiles: controller " << board.Tiles().size() << ", model " << _sim->BoardOrder().size();
            return out.str();
        }
        for (std::size_t i = 0; i < board.Tiles().size(); ++i) {
            const auto* tile = dynamic_cast<const TileBehavior*>(board.Tiles()[i]);
            const auto it = _index.find(tile);
            if (it == _index.end() || it->second != _sim->BoardOrder()[i]) {
                out << "board order differs at " << i;
                return out.str();
            }
            const SimTile& s = _sim->Tile(it->second);
            const ElementPosition& p = tile->GetElementPosition();
            if (!(_layout->Position(s.cell) == p)) {
                out << "tile " << it->second << " lies at " << p.ToString() << ", model "
                    << _layout->Position(s.cell).ToString();
                return out.str();
            }
            if (board.IsTileUnconcealed(p) != _sim->IsUncovered(it->second)) {
                out << "tile at " << p.ToString() << " uncovered: controller " << board.IsTileUnconcealed(p);
                return out.str();
            }
            if (EffectOf(*tile) != s.effect) {
                out << "tile at " << p.ToString() << " effect: controller " << ToString(EffectOf(*tile)) << ", model "
                    << ToString(s.effect);
                return out.str();
            }
            if (const auto* ice = dynamic_cast<const IceTileEffect*>(tile->Effect());
                ice != nullptr && ice->Stage() != s.iceStage) {
                out << "ice at " << p.ToString() << " stage: controller " << ice->Stage() << ", model "
                    << static_cast<int>(s.iceStage);
                return out.str();
            }
        }
        std::vector<int> dock;
        for (const SlotBehavior* slot : _dock->Slots()) {
            if (slot->IsOccupied()) {
                const auto* tile = dynamic_cast<const TileBehavior*>(slot->GetSlotCase()->Behavior);
                const auto it = _index.find(tile);
                dock.push_back(it != _index.end() ? it->second : -1);
            }
        }
        if (!std::equal(dock.begin(), dock.end(), _sim->Dock().begin(), _sim->Dock().end())) {
            out << "dock: controller";
            for (const int d : dock) {
                out << ' ' << d;
            }
            out << ", model";
            for (const int d : _sim->Dock()) {
                out << ' ' << d;
            }
            return out.str();
        }
        const auto temporary = static_cast<int>(std::count_if(_dock->Slots().begin(), _dock->Slots().end(),
                                                              [](const SlotBehavior* s) { return s->IsTemp(); }));
        if (static_cast<int>(_dock->Slots().size()) - temporary != _sim->Capacity()) {
            out << "slots: controller " << _dock->Slots().size() << " (added depth " << _dock->AddedDepth()
                << "), model " << _sim->Capacity() << ", dock tiles " << dock.size();
            return out.str();
        }
        return "";
    }

    GameHarness _harness;
    PuzzleGame* _game = nullptr;
    LevelController* _level = nullptr;
    DockBehavior* _dock = nullptr;
    PuController* _powerUps = nullptr;
    std::unique_ptr<SimLayout> _layout;
    std::unique_ptr<SimLevel> _sim;
    std::vector<TileBehavior*> _tiles;
    std::map<const TileBehavior*, int> _index;
    SimOutcome _real = SimOutcome::Playing;
    int _starts = 0;
    std::string _last;
    SubscriptionBag _bag;
};

// Mostly the greedy bot's tap, some random uncovered tiles (blocked ones included) and a
// power-up now and then, until the level ends; both sides compared after every step.
TEST(SimCrossCheckTest, ModelAndControllerAgreeStepByStepOverRandomPlayouts) {
    CrossCheck check(5);
    ASSERT_TRUE(check.Boot()) << check.Error();
    constexpr int Playouts = 30;
    int wins = 0;
    int losses = 0;
    for (int p = 0; p < Playouts; ++p) {
        // Spread over the catalogue, small early boards and large late ones alike.
        const int index = (p * 37) % check.LevelCount();
        const std::uint64_t seed = RunSeed(41, p);
        SCOPED_TRACE(::testing::Message() << "playout " << p << ", level " << index);
        ASSERT_EQ(check.Start(index, seed), "");
        Random choice(seed ^ 0xC0FFEE);
        SimLevel& model = check.Model();
        for (int step = 0; model.Outcome() == SimOutcome::Playing; ++step) {
            ASSERT_LT(step, 1000);
            const int roll = choice.Range(0, 100);
            std::string broken;
            const int greedy = GreedyChoice(model);
            // Kept temporary slots count as free for the hint and hold the extra slot back until
            // they go, which the model does not follow; only taps are compared then.
            const bool powerUpsComparable = !check.DockKeptTemporarySlots();
            if ((roll < 8 && powerUpsComparable) || model.Open().empty()) {
                const auto type = static_cast<SimPowerUp>(choice.Range(0, SimPowerUpCount));
                broken = check.UsePowerUp(type, seed + static_cast<std::uint64_t>(step));
            } else if (roll < 35 || greedy < 0) {
                const auto& open = model.Open();
                broken = check.Tap(open[static_cast<std::size_t>(choice.Range(0, static_cast<int>(open.size())))]);
            } else {
                broken = check.Tap(greedy);
            }
            ASSERT_EQ(broken, "") << "step " << step;
        }
        (model.Outcome() == SimOutcome::Won ? wins : losses) += 1;
    }
    RecordProperty("leftoverTemporarySlots", check.leftoverDepths);
    // The playouts covered what the comparison is for.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(check.effectsLaid, 100);
    EXPECT_GT(check.refusals, 0);
    for (int type = 0; type < SimPowerUpCount; ++type) {
        EXPECT_GT(check.powerUpsUsed[static_cast<std::size_t>(type)], 0) << "power-up " << type;
    }
}

}  // namespace
}  // namespace simmer
