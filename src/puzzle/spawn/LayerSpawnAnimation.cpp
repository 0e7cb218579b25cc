/*
 * Brings the board in layer by layer by moving the layer containers, not the tiles. All containers
 * are first put at their starting offsets, then each is sent home in turn from the highest layer
 * id down, while its tiles take their looks. The tween handles are kept while the routine runs so
 * that Clear can stop slides under way.
 */
#include "puzzle/spawn/LayerSpawnAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "puzzle/board/IBoardTile.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

void LayerSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    for (TweenHandle& tween : layerTweenCase) {
        tween.Stop();
    }
    layerTweenCase.clear();
}

Routine LayerSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& board, std::function<void()> onAnimationCompleted) {
    for (IBoardTile* boardTile : board.Tiles()) {
        if (auto* tile = dynamic_cast<TileBehavior*>(boardTile)) {
            tile->GetTransform().SetLocalScale(1.0f);
        }
        boardTile->SetState(false, false);
    }
    LevelController* level = LevelController::instance;
    const std::int32_t n = board.Layers().Count();
    std::vector<GameObject*> containers(static_cast<std::size_t>(n), nullptr);
    std::vector<Vec3> home(static_cast<std::size_t>(n));
    int k = 0;
    // The side follows k, which counts from the bottom, not the layer id: with five layers, ids 4,
    // 3, 2, 1, 0 start right, up, left, down, right.
    for (std::int32_t l = n - 1; l >= 0; --l, ++k) {
        GameObject* container = level != nullptr ? level->LayerContainer(l) : nullptr;
        containers[static_cast<std::size_t>(l)] = container;
        if (container != nullptr) {
            // Home has to be read before the container is moved, as the slide later ends there.
            home[static_cast<std::size_t>(l)] = container->GetTransform().LocalPosition();
            container->GetTransform().SetLocalPosition(OFFSET[static_cast<std::size_t>(k % 4)] * offsetMultiplier);
        }
    }
    for (std::int32_t l = n - 1; l >= 0; --l) {
        // A layer without a container skips the slide, but its tiles still take their looks and
        // its delay still passes.
        if (GameObject* container = containers[static_cast<std::size_t>(l)]) {
            layerTweenCase.push_back(DoLocalMove(container->GetTransform(), home[static_cast<std::size_t>(l)], moveTime)
                                         .SetEase(moveEasing));
        }
        const LayerGrid& grid = board.Layers()[l];
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            for (std::int32_t y = 0; y < grid.Height(); ++y) {
                if (IBoardTile* tile = board.GetTile({x, y, l})) {
                    tile->SetState(board.IsTileUnconcealed({x, y, l}), true);
                }
            }
        }
        // Waits after the last layer too, so completion is timed by these delays and not by the
        // tweens: three layers at 0.4 s take 1.2 s.
        co_await WaitSeconds{layerDelay};
    }
    layerTweenCase.clear();
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

}  // namespace simmer
