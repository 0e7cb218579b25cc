/*
 * Runs one undo: it refuses unless a loaded, active level is idle, then blocks input and keeps
 * itself and the level busy until the tile return calls back.
 */
#include "puzzle/powerups/PUUndoBehavior.h"

#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUSettings.h"

namespace simmer {

void PUUndoBehavior::Initialise() {
    _settings = dynamic_cast<PUUndoSettings*>(settings);
}

bool PUUndoBehavior::Activate() {
    LevelController* level = LevelController::instance;
    if (level == nullptr || level->IsBusy() || !level->IsLevelLoaded() || !level->IsGameActive()) {
        return false;
    }
    SetBusy(true);
    RaycastController* input = level->Raycast();
    if (input != nullptr) {
        input->Disable();
    }
    level->SetBusy(true);
    const int count = _settings != nullptr ? _settings->revertElementsCount : 1;
    return level->ReturnTiles(count, [this, level, input] {
        SetBusy(false);
        // The level can be replaced while tiles are flying, so the captured level and input are
        // touched only if it is still current.
        if (LevelController::instance != level) {
            return;
        }
        if (input != nullptr) {
            input->Enable();
        }
        level->SetBusy(false);
    });
}

}  // namespace simmer
