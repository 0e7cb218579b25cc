#pragma once
// The level numbering, kept in the record "level" of the record store.
#include <cstdint>

#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

struct LevelSave final : ISaveObject {
    static constexpr const char* RecordName = "level";
    // Level numbers beyond this are not a real player's: a stored one is brought back to it, so
    // adding to a level number can never overflow.
    static constexpr std::int32_t MaxLevelIndex = 1'000'000;

    std::int32_t MaxReachedLevelIndex = 0;
    std::int32_t RealLevelIndex = 0;
    std::int32_t RandomLevelsPlayed = 0;
    std::int32_t DisplayLevelIndex = 0;
    bool IsPlayingRandomLevel = false;
    std::int32_t LastPlayerLevelIndex = -1;
};

SIMMER_RECORD(LevelSave, MaxReachedLevelIndex, RealLevelIndex, RandomLevelsPlayed, DisplayLevelIndex,
              IsPlayingRandomLevel, LastPlayerLevelIndex)

}  // namespace simmer
