/*
 * Hands the whole scale-in to one tween case, waits frame by frame until its callback sets a flag,
 * and then reports completion.
 */
#include "puzzle/spawn/SimpleSpawnAnimation.h"

#include <memory>

#include "puzzle/spawn/OptimisedTilesSimpleScaleTweenCase.h"

namespace simmer {

SimpleSpawnAnimation::SimpleSpawnAnimation() = default;
SimpleSpawnAnimation::~SimpleSpawnAnimation() {
    SimpleSpawnAnimation::Clear();
}

void SimpleSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    if (optimisedScaleTweenCase) {
        optimisedScaleTweenCase->Stop();
    }
}

Routine SimpleSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& board,
                                                std::function<void()> onAnimationCompleted) {
    // Shared ownership keeps the flag alive for the callback, which the tween case may hold longer
    // than this routine lasts.
    auto done = std::make_shared<bool>(false);
    optimisedScaleTweenCase =
        std::make_unique<OptimisedTilesSimpleScaleTweenCase>(board, scaleTime, elementDelay, layerDelay);
    optimisedScaleTweenCase->Start(scaleEasing, [done] { *done = true; });
    while (!*done) {
        co_await WaitFrame{};
    }
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

}  // namespace simmer
