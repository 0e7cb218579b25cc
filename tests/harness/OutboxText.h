#pragma once
// The analytics outbox file of a running game, read once the outbox's queued writes are on disk.
#include <string>

#include "MobileTools/MobileToolkit.h"
#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/IDataFolder.h"

namespace simmer {

inline std::string OutboxText(GameHarness& game) {
    if (GameObject* object = game.App().World().Find(MobileToolkit::ObjectName)) {
        if (MobileToolkit* toolkit = object->GetComponent<MobileToolkit>()) {
            toolkit->Outbox().Flush();
        }
    }
    return game.Services().dataFolder->ReadFile(AnalyticsOutbox::FileName).value_or("");
}

}  // namespace simmer
