#pragma once
// Every tile grows in after its own random delay, while the tiles take their looks one per frame.
#include <memory>

#include "puzzle/level/LevelSpawnAnimation.h"
#include "utilities/Easing.h"

namespace simmer {

class OptimisedTilesScaleTweenCase;

class ShuffleSpawnAnimation final : public LevelSpawnAnimation {
public:
    ShuffleSpawnAnimation();
    ~ShuffleSpawnAnimation() override;

    float scaleTime = 0.5f;
    Ease scaleEasing = Ease::BackOut;
    float minDelay = 0.05f;
    float maxDelay = 0.4f;

    void Clear() override;

protected:
    Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                              std::function<void()> onAnimationCompleted) override;

private:
    std::unique_ptr<OptimisedTilesScaleTweenCase> optimisedShuffleTweenCase;
};

}  // namespace simmer
