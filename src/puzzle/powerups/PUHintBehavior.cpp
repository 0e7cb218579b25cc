/*
 * Finishes a set of three for the player. Activate takes the tile kind from a group in the dock,
 * or from a random active tile when there is none, then collects the tiles still needed and
 * submits them through the level. Its refusals come before any flag or tile is changed. A delayed
 * call later lifts the busy flags.
 */
#include "puzzle/powerups/PUHintBehavior.h"

#include "platform/core/Services.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/tiles/ISlotable.h"
#include "puzzle/tiles/TileBehavior.h"
#include "utilities/Random.h"

namespace simmer {

void PUHintBehavior::Initialise() {
    _settings = dynamic_cast<PUHintSettings*>(settings);
}

bool PUHintBehavior::Activate() {
    LevelController* level = LevelController::instance;
    DockBehavior* dock = level != nullptr ? level->Dock() : nullptr;
    if (dock == nullptr || level->IsBusy() || !level->IsLevelLoaded() || !level->IsGameActive()) {
        return false;
    }
    const std::vector<ISlotable*> group = dock->GetHintSlots();
    const TileData* kind = nullptr;
    int amount = 3;
    if (group.empty()) {
        const std::vector<TileBehavior*> candidates = level->GetActiveTiles(true);
        if (candidates.empty()) {
            return false;
        }
        // The last candidate is only chosen when it is the only one.
        const int count = static_cast<int>(candidates.size());
        const int r = count > 1 ? Services().random->Range(0, count - 1) : 0;
        kind = candidates[static_cast<std::size_t>(r)]->GetTileData();
    } else {
        const auto* first = dynamic_cast<const TileBehavior*>(group.front());
        kind = first != nullptr ? first->GetTileData() : nullptr;
        // Two matching tiles in the dock leave 3 - 2 = 1 to fetch.
        amount = 3 - static_cast<int>(group.size());
    }
    // Without enough free slots for the whole amount, nothing is submitted.
    if (kind == nullptr || amount <= 0 || dock->GetSlotsAvailable() < amount) {
        return false;
    }
    const std::vector<TileBehavior*> tiles = level->GetTilesByType(*kind, amount);
    if (tiles.empty()) {
        return false;
    }

    SetBusy(true);
    level->SetBusy(true);
    for (TileBehavior* tile : tiles) {
        tile->MarkAsSubmitted();
        tile->DisableEffect();
        tile->SetState(true, false);
        // Picking them below marks them again; the board's effects hear both picks.
        tile->ResetSubmitState();
    }
    level->SubmitElements(tiles);

    // An earlier release still pending would end the new busy period too soon.
    _release.Stop();
    _release = Services().tweens->DelayedCall(BusySeconds, [this, level] {
        SetBusy(false);
        // The level may have been replaced during the delay, so the captured pointer is compared
        // with the current instance before it is used.
        if (LevelController::instance == level) {
            level->SetBusy(false);
        }
    });
    return true;
}

void PUHintBehavior::ResetBehavior() {
    // Stopped first, or the pending call could clear a busy flag set by a later activation.
    _release.Stop();
    SetBusy(false);
}

}  // namespace simmer
