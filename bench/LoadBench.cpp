// Loading the largest authored board in the booted game: the level controller's load call picks
// the level, generates its kinds and effects, takes the tile objects from their pools, lays them
// out and scaled to the 1080 x 1920 screen, and starts the spawn animation. Timed is that call
// alone; the board is unloaded between loads, untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/level/LevelController.h"

namespace simmer {
namespace {

// level_040.json: 270 tiles on six layers, the biggest board in assets/levels.
constexpr int LargestLevel = 39;
constexpr int Loads = 200;

void BM_LoadLargestBoard(benchmark::State& state) {
    bench::QuietStdout quiet;
    bench::BenchGame game({});
    std::string error;
    if (!game.Boot(error) || !game.RunToMenu()) {
        state.SkipWithError(("the game did not reach its menu: " + error).c_str());
        return;
    }
    std::vector<double> milliseconds;
    std::size_t tiles = 0;
    for (auto _ : state) {
        for (int i = 0; i < Loads; ++i) {
            const auto began = std::chrono::steady_clock::now();
            game.Level().LoadLevel(LargestLevel);
            const auto ended = std::chrono::steady_clock::now();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
            if (const LevelRepresentation* board = game.Level().GetLevelRepresentation()) {
                tiles = board->Tiles().size();
            }
            game.App().Frame(bench::FrameSeconds);
            game.Level().UnloadLevel();
            game.App().Frame(bench::FrameSeconds);
        }
    }
    if (tiles == 0) {
        state.SkipWithError("the board held no tiles");
        return;
    }
    std::vector<double> sorted = milliseconds;
    state.counters["median_ms"] = bench::Percentile(sorted, 0.50);
    state.counters["p99_ms"] = bench::Percentile(sorted, 0.99);
    state.counters["boardTiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_LoadLargestBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
