// Greedy playouts of a 150-tile level on the logic-only model, against the same playouts driven
// through the real level controller in the headless game (taps through the pointer path, frames
// run until the dock rests). The ratio of the two rates is the point of the model.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/sim/SimBots.h"
#include "puzzle/sim/SimLayout.h"
#include "puzzle/sim/SimRunner.h"
#include "puzzle/view/PuzzleGame.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

// Five layers alternating 8 x 9 (bottom) and 7 x 8, filled from the bottom up to 150 cells.
LevelData MakeLevel() {
    LevelData level;
    const int layerCount = 5;
    level.layers.resize(layerCount);
    int left = 150;
    for (int l = layerCount - 1; l >= 0; --l) {
        const bool even = (layerCount - 1 - l) % 2 == 0;
        const int w = even ? 8 : 7;
        const int h = even ? 9 : 8;
        Layer& layer = level.layers[static_cast<std::size_t>(l)];
        layer.rows.resize(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            layer.rows[static_cast<std::size_t>(y)].cells.resize(static_cast<std::size_t>(w));
            for (int x = 0; x < w; ++x) {
                // A ring pattern per layer keeps some lower tiles open.
                const bool fill = left > 0 && ((x + y + l) % 4 != 0);
                layer.rows[static_cast<std::size_t>(y)].cells[static_cast<std::size_t>(x)].IsFilled = fill;
                left -= fill ? 1 : 0;
            }
        }
    }
    level.elementsPerLevel = 14;
    return level;
}

LevelDatabase MakeCatalogue() {
    LevelDatabase db;
    db.levels.push_back(MakeLevel());
    db.tiles.resize(20);
    db.Initialise();
    return db;
}

// Measured by the model's greedy benchmark, for the ratio the controller's benchmark prints.
double modelPlayoutsPerSecond = 0.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ModelGreedyPlayout150(benchmark::State& state) {
    const LevelDatabase db = MakeCatalogue();
    const SimLayout layout(db.levels[0]);
    SimLevel level(layout);
    const std::vector<std::int32_t> availability = KindAvailability(db);
    std::vector<int> kinds;
    std::uint64_t run = 0;
    long long wins = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Random random(RunSeed(7, static_cast<int>(run++)));
        SimLevel::AvailableKinds(availability, 0, db.levels[0].elementsPerLevel, random, kinds);
        level.Deal(kinds, {}, random);
        wins += GreedyRollout(level) == SimOutcome::Won ? 1 : 0;
    }
    modelPlayoutsPerSecond = static_cast<double>(state.iterations()) / SecondsSince(start);
    state.counters["playouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tiles"] = static_cast<double>(layout.CellCount());
    state.counters["winRate"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModelGreedyPlayout150);

// The headless puzzle game with the 150-tile level appended to its catalogue. The model plays
// alongside on the same deal and names the greedy tap; the controller gets it as a pointer press
// and runs frames until flights and matches have come to rest.
class ControllerPlayouts {
public:
    ControllerPlayouts() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-simbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _dir = pattern;
        }
        AppConfig config;
        config.testMode = true;
        config.headless = true;
        config.dataDir = _dir;
        config.seed = 7;
        config.fakeClockStart =
            DateTime::FromCivil(CivilTime{2026, 3, 2, 10, 0, 0, 0}, DateTimeKind::Local, DateTime::TicksPerHour);
        config.settingOverrides = {{"spawnAnimation", "Instant"}};
        config.windowSizeGiven = true;
        _app = std::make_unique<Application>(config);
        if (!_app->Start(MakePuzzleGame(), error)) {
            _app.reset();
            return;
        }
        _game = dynamic_cast<PuzzleGame*>(_app->Game());
        _level = _game->Controller();
        LevelDatabase& db = *_level->Database();
        db.levels.push_back(MakeLevel());
        db.Initialise();
        _index = db.AmountOfLevels() - 1;
        _layout = std::make_unique<SimLayout>(db.levels.back());
        _sim = std::make_unique<SimLevel>(*_layout);
        _app->RunFrames(3, error);
    }
    ~ControllerPlayouts() {
        if (_app) {
            _app->Shutdown();
        }
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    ControllerPlayouts(const ControllerPlayouts&) = delete;
    ControllerPlayouts& operator=(const ControllerPlayouts&) = delete;

    bool Ready() const { return _app != nullptr; }

    // The game's own load of the next level after an ended one (outside the measurement).
    void WaitOutEnd() { _app->RunSeconds(PuzzleGame::NextLevelDelaySeconds + 0.2, error); }

    // One greedy playout from `seed`; false when the two sides stopped agreeing on the outcome.
    bool Play(std::uint64_t seed, bool& won) {
        Services().random->Reseed(seed);
        _level->LoadLevel(_index);
        _app->RunFrames(2, error);
        EffectRollSettings effects = _level->effectSettings;
        effects.maxReached = _level->MaxReached();
        Random random(seed);
        DealCatalogueLevel(*_sim, *_level->Database(), _index, effects, random);
        bool ended = false;
        bool completed = false;
        Subscription a = LevelController::OnLevelComplete.Subscribe([&](int) { ended = completed = true; });
        Subscription b = LevelController::OnLevelFail.Subscribe([&](int) { ended = true; });
        while (_sim->Outcome() == SimOutcome::Playing) {
            const int tile = GreedyChoice(*_sim);
            if (tile < 0) {
                break;
            }
            _sim->Tap(tile);
            const ElementPosition at = _layout->Position(_sim->Tile(tile).cell);
            if (!_app->TapTile(at.x, at.y, at.layerId, error)) {
                return false;
            }
            for (int quiet = 0, frame = 0; quiet < 2 && frame < 240; ++frame) {
                _app->RunFrames(1, error);
                quiet = _level->Dock()->IsBusy() || _level->IsBusy() ? 0 : quiet + 1;
            }
        }
        won = completed;
        return ended && completed == (_sim->Outcome() == SimOutcome::Won);
    }

    std::string error;

private:
    std::string _dir;
    std::unique_ptr<Application> _app;
    PuzzleGame* _game = nullptr;
    LevelController* _level = nullptr;
    int _index = 0;
    std::unique_ptr<SimLayout> _layout;
    std::unique_ptr<SimLevel> _sim;
};

void BM_ControllerGreedyPlayout150(benchmark::State& state) {
    ScopedLogCapture quiet;
    ControllerPlayouts playouts;
    if (!playouts.Ready()) {
        state.SkipWithError(playouts.error.c_str());
        return;
    }
    std::uint64_t run = 0;
    long long wins = 0;
    double playing = 0.0;
    for (auto _ : state) {
        bool won = false;
        const auto start = std::chrono::steady_clock::now();
        if (!playouts.Play(RunSeed(7, static_cast<int>(run++)), won)) {
            state.SkipWithError("the controller and the model ended the playout differently");
            return;
        }
        playing += SecondsSince(start);
        wins += won ? 1 : 0;
        state.PauseTiming();
        playouts.WaitOutEnd();
        state.ResumeTiming();
    }
    state.counters["playouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["winRate"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    // Wall time of both sides, the controller's without the waits between levels.
    if (modelPlayoutsPerSecond > 0.0 && playing > 0.0) {
        state.counters["modelRatio"] = modelPlayoutsPerSecond / (static_cast<double>(state.iterations()) / playing);
    }
}
BENCHMARK(BM_ControllerGreedyPlayout150)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ModelSearchPlayout150(benchmark::State& state) {
    const LevelDatabase db = MakeCatalogue();
    const SimLayout layout(db.levels[0]);
    SimLevel level(layout);
    std::uint64_t run = 0;
    long long wins = 0;
    SimPlayOptions options;
    options.bot = SimBotKind::Search;
    for (auto _ : state) {
        Random random(RunSeed(7, static_cast<int>(run++)));
        DealCatalogueLevel(level, db, 0, {}, random);
        wins += PlayLevel(level, options, random).outcome == SimOutcome::Won ? 1 : 0;
    }
    state.counters["playouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["winRate"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModelSearchPlayout150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
