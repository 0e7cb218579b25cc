#pragma once
// Each layer slides into place from a side, the bottom layer first, turning right, up, left and
// down in turn; a layer's tiles take their looks as it starts moving.
#include <array>
#include <vector>

#include "puzzle/level/LevelSpawnAnimation.h"
#include "utilities/Easing.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class LayerSpawnAnimation final : public LevelSpawnAnimation {
public:
    static constexpr std::array<Vec3, 4> OFFSET{Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}, Vec3{-1.0f, 0.0f, 0.0f},
                                                Vec3{0.0f, -1.0f, 0.0f}};
    float offsetMultiplier = 5.0f;
    float moveTime = 0.4f;
    Ease moveEasing = Ease::BackOut;
    float layerDelay = 0.4f;

    void Clear() override;

protected:
    Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                              std::function<void()> onAnimationCompleted) override;

private:
    std::vector<TweenHandle> layerTweenCase;
};

}  // namespace simmer
