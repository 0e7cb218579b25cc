/*
 * Runs a spawn animation as a routine. Play clears the earlier routine first, so an old completion
 * cannot fire during the new one. The instant variant sets the tiles in one pass and leaves the
 * completion for the next frame.
 */
#include "puzzle/level/LevelSpawnAnimation.h"

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

void LevelSpawnAnimation::Play(LevelRepresentation& levelRepresentation, std::function<void()> onAnimationCompleted) {
    Clear();
    _routine = Services().routines->Start(SpawnLevelRoutine(levelRepresentation, std::move(onAnimationCompleted)));
}

Routine InstantSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                 std::function<void()> onAnimationCompleted) {
    for (IBoardTile* boardTile : levelRepresentation.Tiles()) {
        // Only a TileBehavior has a transform to scale; other board tiles just get their state.
        if (auto* tile = dynamic_cast<TileBehavior*>(boardTile)) {
            tile->GetTransform().SetLocalScale(1.0f);
        }
        boardTile->SetState(levelRepresentation.IsTileUnconcealed(boardTile->GetElementPosition()), true);
    }
    co_await WaitFrame{};
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

}  // namespace simmer
