#pragma once
// Picks the spawn animation a build uses by its name in the game settings ("spawnAnimation":
// "Instant", "Layer", "Shuffle" or "Simple").
#include <memory>
#include <string_view>

namespace simmer {

class LevelSpawnAnimation;
class Settings;

namespace SpawnAnimations {

constexpr std::string_view SettingName = "spawnAnimation";
constexpr std::string_view Default = "Simple";

// Null for an unknown name.
std::unique_ptr<LevelSpawnAnimation> Make(std::string_view name);
// The animation the settings name; an unknown name is logged and the default is used.
std::unique_ptr<LevelSpawnAnimation> FromSettings(const Settings* settings);

}  // namespace SpawnAnimations

}  // namespace simmer
