#pragma once
// The board grows in from the bottom layer up, column by column from the left; each layer takes
// its looks once its columns have started.
#include <memory>

#include "puzzle/level/LevelSpawnAnimation.h"
#include "utilities/Easing.h"

namespace simmer {

class OptimisedTilesSimpleScaleTweenCase;

class SimpleSpawnAnimation final : public LevelSpawnAnimation {
public:
    SimpleSpawnAnimation();
    ~SimpleSpawnAnimation() override;

    float scaleTime = 0.4f;
    Ease scaleEasing = Ease::BackOut;
    float elementDelay = 0.07f;
    float layerDelay = 0.2f;

    void Clear() override;

protected:
    Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                              std::function<void()> onAnimationCompleted) override;

private:
    std::unique_ptr<OptimisedTilesSimpleScaleTweenCase> optimisedScaleTweenCase;
};

}  // namespace simmer
