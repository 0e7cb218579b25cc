/*
 * Shuffles by permuting the cells of the tiles that may move, then hands the visible part to one
 * scale tween over the whole board. Activate does all its refusals first, then locks the level and
 * input, moves the tiles and starts the tween. The tween's completion releases those locks, so
 * busy state spans the whole animation.
 */
#include "puzzle/powerups/PUShuffleBehavior.h"

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/OptimisedTilesScaleTweenCase.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/tiles/TileBehavior.h"
#include "utilities/Random.h"

namespace simmer {

// Defined here because the header only forward-declares the tween case, and unique_ptr needs the
// complete type to destroy it.
PUShuffleBehavior::PUShuffleBehavior() = default;
PUShuffleBehavior::~PUShuffleBehavior() = default;

void PUShuffleBehavior::Initialise() {
    // Null when the settings are of another type; Activate then uses its own fallback timings.
    _settings = dynamic_cast<PUShuffleSettings*>(settings);
}

bool PUShuffleBehavior::Activate() {
    LevelController* level = LevelController::instance;
    LevelRepresentation* board = level != nullptr ? level->GetLevelRepresentation() : nullptr;
    if (board == nullptr || level->IsBusy() || !level->IsLevelLoaded() || !level->IsGameActive()) {
        return false;
    }
    const std::vector<TileBehavior*> tiles = level->BoardTiles();
    std::vector<TileBehavior*> movable;
    for (TileBehavior* tile : tiles) {
        if (tile->IsShuffleAllowed()) {
            movable.push_back(tile);
        }
    }
    if (tiles.size() < 2 || movable.size() < 2) {
        return false;
    }

    // Nothing has changed up to here, so a refusal leaves the board, the input and the busy flags
    // as they were.
    SetBusy(true);
    level->SetBusy(true);
    RaycastController* input = level->Raycast();
    if (input != nullptr) {
        input->Disable();
    }

    std::vector<ElementPosition> positions;
    positions.reserve(movable.size());
    for (const TileBehavior* tile : movable) {
        positions.push_back(tile->GetElementPosition());
    }
    Random& random = *Services().random;
    // Swaps cells within the list, so each one is handed out again exactly once and no two tiles
    // share a cell. At least two entries exist, so size() - 1 cannot wrap.
    for (std::size_t i = positions.size() - 1; i > 0; --i) {
        std::swap(positions[i], positions[static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1))]);
    }
    // Tiles that keep their place shrink too, since the tween below grows the full list.
    for (TileBehavior* tile : tiles) {
        tile->GetTransform().SetLocalScale(0.0f);
    }
    for (std::size_t i = 0; i < movable.size(); ++i) {
        TileBehavior& tile = *movable[i];
        const ElementPosition& to = positions[i];
        if (GameObject* layer = level->LayerContainer(to.layerId)) {
            tile.GetGameObject().SetParent(layer, false);
        }
        tile.GetTransform().SetLocalPosition(level->Scaler().GetPosition(to));
        tile.SetPosition(to);
    }
    // Runs after the loop, when every moved tile has its new cell, not on a half-moved board.
    board->RelinkTiles();
    // A shuffle can bring only crates and ice to the top.
    level->UpdateStates(true);

    const float time = _settings != nullptr ? _settings->scaleTime : 0.5f;
    const float minDelay = _settings != nullptr ? _settings->scaleMinDelay : 0.05f;
    const float maxDelay = _settings != nullptr ? _settings->scaleMaxDelay : 0.4f;
    const Ease ease = _settings != nullptr ? _settings->scaleEasingType : Ease::BackOut;
    _scale = std::make_unique<OptimisedTilesScaleTweenCase>(tiles, time, minDelay, maxDelay);
    // The level may have been replaced by the time this runs, so the captured level and input are
    // touched only while that level is still the current instance.
    _scale->Start(ease, [this, level, input] {
        SetBusy(false);
        if (LevelController::instance != level) {
            return;
        }
        if (input != nullptr) {
            input->Enable();
        }
        level->SetBusy(false);
    });
    return true;
}

// Stopping skips the completion callback, so the behaviour's own busy flag has to be cleared here.
void PUShuffleBehavior::ResetBehavior() {
    if (_scale) {
        _scale->Stop();
    }
    SetBusy(false);
}

}  // namespace simmer
