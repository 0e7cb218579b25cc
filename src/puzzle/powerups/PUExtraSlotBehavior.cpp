#include "puzzle/powerups/PUExtraSlotBehavior.h"

#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

bool PUExtraSlotBehavior::Activate() {
    LevelController* level = LevelController::instance;
    DockBehavior* dock = level != nullptr ? level->Dock() : nullptr;
    // Not while the level is still coming in or already over: the slot would be lost with it.
    if (dock == nullptr || !level->IsLevelLoaded() || !level->IsGameActive()) {
        return false;
    }
    SetBusy(true);
    dock->AddExtraSlot();
    return true;
}

}  // namespace simmer
