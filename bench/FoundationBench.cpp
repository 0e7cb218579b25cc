// The engine paths every frame or tap goes through: a ray cast over a full board, the tween engine
// with many running tweens, and raising an event with many handlers.
#include <benchmark/benchmark.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {
namespace {

// A board of `layers` layers of 8 x 9 tiles, each a collider one unit wide, at its own depth.
void BM_RaycastBoard(benchmark::State& state) {
    Scene scene;
    const int layers = static_cast<int>(state.range(0));
    for (int layer = 0; layer < layers; ++layer) {
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 8; ++x) {
                GameObject* tile = scene.CreateGameObject("Tile");
                tile->GetTransform().SetLocalPosition(
                    {x + 0.5f * (layer % 2), static_cast<float>(y), static_cast<float>(layer)});
                tile->AddComponent<BoxCollider>(Vec2{1.0f, 1.0f});
                tile->AddComponent<SpriteRenderer>()->SetSortingOrder(-layer);
            }
        }
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 8.0f ? 0.0f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast(scene, {x, 4.2f}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBoard)->Arg(1)->Arg(4)->Arg(8);

void BM_TweenUpdate(benchmark::State& state) {
    TweenEngine tweens;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& v : values) {
        tweens.Float(0.0f, 1.0f, 1.0f, [&v](float p) { v = p; }).SetEase(Ease::BackOut).SetLoops(-1, true);
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);

void BM_EventRaise(benchmark::State& state) {
    Event<int> event;
    std::vector<Subscription> subscriptions;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(event.Subscribe([&sum](int v) { sum += v; }));
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(32);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
