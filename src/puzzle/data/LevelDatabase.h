#pragma once
// The authored catalogue: levels, tile kinds, effect templates and backgrounds. Read-only at run
// time; the one write-back (AdjustLevelsDifficulty) belongs to the level tool.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "puzzle/data/BackgroundData.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/TileData.h"
#include "utilities/Math.h"

namespace simmer {

class TileEffect;

class LevelDatabase {
public:
    static constexpr std::string_view LastBackgroundIDKey = "LastBackgroundIDSave";
    static constexpr std::string_view LogTag = "[Level Database]: ";

    std::vector<LevelData> levels;
    std::vector<TileData> tiles;
    std::vector<std::shared_ptr<TileEffect>> tileEffects;
    std::vector<BackgroundData> backgroundData;
    // Editor colours: only the level editor reads them.
    Color selectedColor = Color::Hex(0x5BB85D);
    Color unselectedColor = Color::Hex(0xE8D5B5);
    Color tintColor = Color::Hex(0xFFFFFF);
    Color backgroundColor = Color::Hex(0xFFF4E0);
    Color gridColor = Color::Hex(0x4A3426);
    std::int32_t CHANGE_BACKGROUND_EVERY = 10;

    // Gives every kind its index and initialises the effect templates; once, at start-up.
    void Initialise();

    const LevelData* GetLevel(std::int32_t i) const;
    const TileData* GetTile(std::int32_t i) const;
    std::int32_t AmountOfLevels() const { return static_cast<std::int32_t>(levels.size()); }
    // Tiles of the fullest level in the catalogue (0 without levels).
    std::int32_t LargestBoard() const;

    // Catalogue index of the level played for level number `displayed`: authored levels one to
    // one while they last, then lastPlayed when replaying, else a random level flagged for the
    // randomizer (or lastPlayed). -1 for an empty catalogue; without any flagged level, lastPlayed
    // (or the last level) rather than drawing for ever.
    std::int32_t GetRandom(std::int32_t displayed, std::int32_t lastPlayed, bool replaying) const;

    // The kinds to use in a level: those available at its catalogue index, at most
    // elementsPerLevel of them, shuffled when some are left out. A level outside the catalogue
    // gets the kinds of level 0.
    std::vector<const TileData*> AvailableForLevel(const LevelData* level) const;
    std::vector<const TileData*> AvailableForLevel(std::int32_t levelId) const;
    // Catalogue index of a level by identity, -1 when it is not in the catalogue.
    std::int32_t IndexOf(const LevelData* level) const;

    // The background to show for a level index; switches every CHANGE_BACKGROUND_EVERY levels.
    // Null without backgrounds.
    const BackgroundData* GetBackground(std::int32_t currentLevel) const;
    // Stored index of the background last chosen, 0 when absent.
    static std::int32_t LastBackgroundID();
    static void SetLastBackgroundID(std::int32_t id);
    // The last background unlocked at highestReached + 1, as the background shop counts it.
    const BackgroundData* GetLastAvailableBackgroundData(std::int32_t highestReached) const;

    // Design time: re-tunes every level's elementsPerLevel from its sets and layers; returns the
    // catalogue indices of the levels it changed.
    std::vector<std::int32_t> AdjustLevelsDifficulty();
    // A random average of sets per kind suited to the level's size, one decimal.
    static float GetDifficulty(std::int32_t setsAmount, std::int32_t layersAmount);
};

}  // namespace simmer
