/*
 * Turns a name from the settings into a newly made spawn animation that the caller owns. Names are
 * compared exactly, case included, and the settings path falls back to the default when that
 * lookup returns null.
 */
#include "puzzle/spawn/SpawnAnimations.h"

#include <fmt/format.h>

#include "platform/core/Settings.h"
#include "puzzle/level/LevelSpawnAnimation.h"
#include "puzzle/spawn/LayerSpawnAnimation.h"
#include "puzzle/spawn/ShuffleSpawnAnimation.h"
#include "puzzle/spawn/SimpleSpawnAnimation.h"
#include "utilities/Log.h"

namespace simmer::SpawnAnimations {

std::unique_ptr<LevelSpawnAnimation> Make(std::string_view name) {
    if (name == "Instant") {
        return std::make_unique<InstantSpawnAnimation>();
    }
    if (name == "Layer") {
        return std::make_unique<LayerSpawnAnimation>();
    }
    if (name == "Shuffle") {
        return std::make_unique<ShuffleSpawnAnimation>();
    }
    if (name == "Simple") {
        return std::make_unique<SimpleSpawnAnimation>();
    }
    return nullptr;
}

std::unique_ptr<LevelSpawnAnimation> FromSettings(const Settings* settings) {
    // Without a settings object the default name is looked up directly.
    const std::string name = settings != nullptr ? settings->GetString(SettingName, Default) : std::string(Default);
    if (auto animation = Make(name)) {
        return animation;
    }
    Log::Warning(fmt::format("[Level Controller]: there is no spawn animation \"{}\"; playing \"{}\"", name, Default));
    // Default has to stay a name Make knows, or this returns null.
    return Make(Default);
}

}  // namespace simmer::SpawnAnimations
