/*
 * Runs two things side by side until the scale-in reports that it is done: a tween case grows the
 * tiles, and the routine gives one tile per frame its look in sorted order. Both start from the
 * same sorted list, but only tiles that are TileBehavior objects are scaled.
 */
#include "puzzle/spawn/ShuffleSpawnAnimation.h"

#include <memory>

#include "puzzle/board/IBoardTile.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/powerups/OptimisedTilesScaleTweenCase.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

ShuffleSpawnAnimation::ShuffleSpawnAnimation() = default;
ShuffleSpawnAnimation::~ShuffleSpawnAnimation() {
    ShuffleSpawnAnimation::Clear();
}

void ShuffleSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    if (optimisedShuffleTweenCase) {
        optimisedShuffleTweenCase->Stop();
    }
}

Routine ShuffleSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& board,
                                                 std::function<void()> onAnimationCompleted) {
    const std::vector<IBoardTile*> sorted = board.GetSortedTiles();
    std::vector<TileBehavior*> tiles;
    for (IBoardTile* t : sorted) {
        if (auto* tile = dynamic_cast<TileBehavior*>(t)) {
            tiles.push_back(tile);
        }
    }
    // The flag is shared with the callback, so it stays valid even if the routine's frame is
    // destroyed before the callback is.
    auto done = std::make_shared<bool>(false);
    optimisedShuffleTweenCase = std::make_unique<OptimisedTilesScaleTweenCase>(tiles, scaleTime, minDelay, maxDelay);
    optimisedShuffleTweenCase->Start(scaleEasing, [done] { *done = true; });
    std::size_t next = 0;
    while (!*done) {
        // With 50 tiles and a scale-in of 30 frames, 30 looks are set here and 20 after the loop.
        if (next < sorted.size()) {
            IBoardTile* tile = sorted[next++];
            tile->SetState(board.IsTileUnconcealed(tile->GetElementPosition()), true);
        }
        co_await WaitFrame{};
    }
    // A board larger than the frames of the scale-in takes its remaining looks at once.
    for (; next < sorted.size(); ++next) {
        sorted[next]->SetState(board.IsTileUnconcealed(sorted[next]->GetElementPosition()), true);
    }
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

}  // namespace simmer
