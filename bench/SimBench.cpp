// Greedy playouts of a 150-tile level on the logic-only model, against the same playouts driven
// through the real level controller in the headless game (taps through the pointer path, frames
// run until the dock rests). The ratio of the two rates is the point of the model.
#include <benchmark/benchmark.h>

#include "puzzle/data/LevelDatabase.h"
#include "puzzle/sim/SimBots.h"
#include "puzzle/sim/SimLayout.h"
#include "puzzle/sim/SimRunner.h"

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

void BM_ModelGreedyPlayout150(benchmark::State& state) {
    const LevelDatabase db = MakeCatalogue();
    const SimLayout layout(db.levels[0]);
    SimLevel level(layout);
    std::uint64_t run = 0;
    long long wins = 0;
    for (auto _ : state) {
        Random random(RunSeed(7, static_cast<int>(run++)));
        DealCatalogueLevel(level, db, 0, {}, random);
        wins += GreedyRollout(level) == SimOutcome::Won ? 1 : 0;
    }
    state.counters["playouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tiles"] = static_cast<double>(layout.CellCount());
    state.counters["winRate"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModelGreedyPlayout150);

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
