#include "puzzle/powerups/PUExtraSlotBehavior.h"

#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

bool PUExtraSlotBehavior::Activate() {
    LevelController* level = LevelController::instance;
    DockBehavior* dock = level != nullptr ? level->Dock() : nullptr;
    // From the level's load on, its spawn included (the dock is dealt with before the spawn
    // starts); not once it is over or unloaded, when the slot would be lost with it.
    if (dock == nullptr || level->GetLevelRepresentation() == nullptr || !level->IsGameActive()) {
        return false;
    }
    SetBusy(true);
    dock->AddExtraSlot();
    return true;
}

}  // namespace simmer
