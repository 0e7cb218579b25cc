#pragma once
// The level numbering, kept in the record "level" of the record store.
#include <cstdint>

#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

struct LevelSave final : ISaveObject {
    static constexpr const char* RecordName = "level";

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
