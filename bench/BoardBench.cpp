// The board model's hot paths: the covering-state update that follows every pick, generating a
// big level up to the point where the scene would lay it out, and a pick's way into the dock
// (the slot it takes, the push of the tiles after it, the three-alike check).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/board/ModelBoardScene.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/IDockListener.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/GameData.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileFactory.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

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

// A dock on its own scene with real tiles, as the level builds it.
class DockWorld final : public IDockListener {
public:
    DockWorld() {
        services.random = &random;
        services.prefs = &prefs;
        services.time = &time;
        services.tweens = &tweens;
        services.routines = &routines;
        services.renderer = &renderer;
        SetServices(&services);
        GameObject* pools = scene.CreateGameObject("Pools");
        pools->SetActive(false);
        factory = std::make_unique<TileFactory>(scene, pools, gameData);
        scaler.Setup(Vec2{0.0f, 0.0f}, 19.2f, 9.0f / 16.0f, gameData);
        kinds.resize(8);
        for (int i = 0; i < 8; ++i) {
            kinds[static_cast<std::size_t>(i)].tileTemplate = {fmt::format("K{}", i), "?"};
            kinds[static_cast<std::size_t>(i)].Initialise(i);
        }
        GameObject* object = scene.CreateGameObject("Dock");
        object->GetTransform().SetLocalPosition({0.0f, -7.0f, -1.0f});
        dock = object->AddComponent<DockBehavior>();
        dock->Initialise(*this, scaler);
    }
    ~DockWorld() override {
        routines.StopAll();
        tweens.StopAll();
        scene.Clear();
        SetServices(nullptr);
    }

    TileBehavior& Tile(int kind) {
        const TileData& data = kinds[static_cast<std::size_t>(kind)];
        TileBehavior* tile = factory->Get(data, nullptr);
        tile->Initialise(data, {kind, 0, 0});
        tile->GetTransform().SetPosition({static_cast<float>(kind) - 3.0f, 3.0f, 0.0f});
        tile->SetScale(scaler.TileSize());
        return *tile;
    }
    void Frame() {
        constexpr float dt = 1.0f / 60.0f;
        time.Advance(dt);
        scene.Update(dt);
        routines.Update(dt, dt);
        tweens.Update(dt, dt);
        scene.LateUpdate(dt);
    }

    void OnSlotsFilled() override {}
    void OnMatchCompleted() override {}
    void SetRaycastEnabled(bool) override {}
    void PlaySound(std::string_view, float, float) override {}

    PlatformServices services;
    Random random{42};
    MemoryPreferences prefs;
    GameTime time;
    TweenEngine tweens;
    RoutineRunner routines;
    NullRenderer renderer;
    Scene scene{"Bench"};
    GameData gameData;
    LevelScaler scaler;
    std::unique_ptr<TileFactory> factory;
    std::vector<TileData> kinds;
    DockBehavior* dock = nullptr;
};

// One pick into a dock holding five landed tiles of kinds B..F: the pick's slot, the push of the
// tiles to its right (Arg: how many), and the three-alike check the dock runs after every pick.
void BM_DockInsertAndMatchCheck(benchmark::State& state) {
    const int pushed = static_cast<int>(state.range(0));
    DockWorld world;
    std::vector<TileBehavior*> landed;
    for (int kind = 1; kind <= 5; ++kind) {
        landed.push_back(&world.Tile(kind));
    }
    // A B goes after the B already there, so the four tiles behind it move; a new kind H goes last.
    TileBehavior& picked = world.Tile(pushed == 0 ? 7 : 5 - pushed);
    const auto refill = [&] {
        world.dock->RemoveObjects(DockBehavior::SlotCount);
        for (TileBehavior* tile : landed) {
            world.dock->SubmitToSlot(*tile, true);
        }
        world.Frame();
    };
    refill();
    // The pick lands where the case says, behind the five, before the timing starts.
    const std::size_t expectedSlot = pushed == 0 ? 5 : static_cast<std::size_t>(5 - pushed);
    const auto& slots = world.dock->Slots();
    if (!world.dock->SubmitToSlot(picked, true) || !slots[expectedSlot]->IsOccupied() ||
        slots[expectedSlot]->GetSlotCase()->Behavior != &picked || !slots[5]->IsOccupied()) {
        state.SkipWithError("the pick did not land in the slot the case is about");
        return;
    }
    refill();
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.dock->SubmitToSlot(picked, true));
        state.PauseTiming();
        refill();
        state.ResumeTiming();
    }
    state.counters["pushed"] = pushed;
}
BENCHMARK(BM_DockInsertAndMatchCheck)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// The three-alike scan on its own, over a dock of six that holds a run of three at the end.
void BM_DockMatchCheck(benchmark::State& state) {
    DockWorld world;
    for (int kind : {1, 2, 3, 4, 5, 5}) {
        world.dock->SubmitToSlot(world.Tile(kind), true);
    }
    world.dock->SubmitToSlot(world.Tile(5), true);
    if (!world.dock->CheckDockMatch(false)) {
        state.SkipWithError("the dock holds no run of three");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.dock->CheckDockMatch(false));
    }
}
BENCHMARK(BM_DockMatchCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
