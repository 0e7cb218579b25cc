// The board model's hot paths: the covering-state update that follows every pick, and generating a
// big level up to the point where the scene would lay it out.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/LevelDatabase.h"

namespace simmer {
namespace {

// Services for the random draws; one per benchmark run.
struct BenchServices {
    Random random{42};
    MemoryPreferences prefs;
    GameTime time;
    PlatformServices services;

    BenchServices() {
        services.random = &random;
        services.prefs = &prefs;
        services.time = &time;
        SetServices(&services);
    }
    ~BenchServices() { SetServices(nullptr); }
};

// Layers alternating 9 x 10 (bottom, even) and 8 x 9, filled from the bottom layer up until
// `tiles` cells are filled.
LevelData MakeLevel(int layerCount, int tiles) {
    LevelData level;
    level.layers.resize(static_cast<std::size_t>(layerCount));
    int left = tiles;
    for (int l = layerCount - 1; l >= 0; --l) {
        const bool even = (layerCount - 1 - l) % 2 == 0;
        const int w = even ? 9 : 8;
        const int h = even ? 10 : 9;
        Layer& layer = level.layers[static_cast<std::size_t>(l)];
        layer.rows.resize(static_cast<std::size_t>(h));
        for (LayerRow& row : layer.rows) {
            row.cells.resize(static_cast<std::size_t>(w));
            for (CellData& cell : row.cells) {
                cell.IsFilled = left > 0;
                left -= cell.IsFilled ? 1 : 0;
            }
        }
    }
    level.elementsPerLevel = tiles / 9;
    return level;
}

LevelDatabase MakeCatalogue(const LevelData& level) {
    LevelDatabase db;
    db.levels.push_back(level);
    db.tiles.resize(40);
    for (std::size_t i = 0; i < db.tiles.size(); ++i) {
        db.tiles[i].tileTemplate = {fmt::format("K{}", i), "?"};
    }
    db.Initialise();
    return db;
}

void BM_CoveringUpdateAfterPick(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    BenchServices services;
    const LevelDatabase db = MakeCatalogue(MakeLevel(tiles > 162 ? 4 : 2, tiles));
    const LevelData& level = db.levels[0];
    ModelBoardScene scene;
    LevelRepresentation board(level, scene);
    board.SpawnObjects(db.AvailableForLevel(0), 10, 0.0f, {}, 4, 0);
    board.UpdateStates(false);
    std::vector<IBoardTile*> clickable;
    for (IBoardTile* t : board.tiles) {
        if (board.IsTileUnconcealed(t->GetElementPosition())) {
            clickable.push_back(t);
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        IBoardTile& picked = *clickable[next++ % clickable.size()];
        board.RemoveObject(picked);
        board.UpdateStates(true);
        state.PauseTiming();
        board.AddObject(picked);  // undo, so every pick sees the full board
        board.UpdateStates(false);
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(board.tiles.size());
}
BENCHMARK(BM_CoveringUpdateAfterPick)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Kinds, the cell plan, tile creation on model tiles, the states and the reveal order: everything
// a load does before the scene places the tiles.
void BM_GenerateLevel(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    BenchServices services;
    const LevelDatabase db = MakeCatalogue(MakeLevel(6, tiles));
    const LevelData& level = db.levels[0];
    ModelBoardScene scene;
    for (auto _ : state) {
        LevelRepresentation board(level, scene);
        board.SpawnObjects(db.AvailableForLevel(&level), 10, 0.0f, {}, 4, 0);
        board.UpdateStates(false);
        benchmark::DoNotOptimize(board.GetSortedTiles());
        board.Clear();
    }
}
BENCHMARK(BM_GenerateLevel)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
