/*
 * Serves the catalogue of levels, tile kinds and backgrounds and makes the random choices that
 * depend on it. Index lookups return pointers into the vectors, so those vectors must not be
 * resized while such a pointer is held. Random draws and the stored background index go through
 * Services(), which must be set up before those calls. AdjustLevelsDifficulty is the one method
 * here that rewrites level data, setting elementsPerLevel from a drawn difficulty.
 */
#include "puzzle/data/LevelDatabase.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "puzzle/tiles/TileEffect.h"
#include "utilities/Log.h"

namespace simmer {

void LevelDatabase::Initialise() {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Until this runs each kind has index 0, so pool names and hash codes built from the index
        // cannot tell kinds apart.
        tiles[i].Initialise(static_cast<std::int32_t>(i));
    }
    for (const auto& effect : tileEffects) {
        if (effect) {
            effect->Initialise();
        }
    }
}

std::int32_t LevelDatabase::LargestBoard() const {
    std::int32_t largest = 0;
    for (const LevelData& level : levels) {
        largest = std::max(largest, level.GetAmountOfFilledCells());
    }
    return largest;
}

const LevelData* LevelDatabase::GetLevel(std::int32_t i) const {
    return i >= 0 && i < AmountOfLevels() ? &levels[static_cast<std::size_t>(i)] : nullptr;
}

const TileData* LevelDatabase::GetTile(std::int32_t i) const {
    return i >= 0 && i < static_cast<std::int32_t>(tiles.size()) ? &tiles[static_cast<std::size_t>(i)] : nullptr;
}

std::int32_t LevelDatabase::GetRandom(std::int32_t displayed, std::int32_t lastPlayed, bool replaying) const {
    const std::int32_t length = AmountOfLevels();
    // With 50 levels, displayed 0 to 49 map to themselves, and from 50 on the replay and random
    // rules below decide.
    if (displayed >= 0 && displayed < length) {
        return displayed;
    }
    if (replaying) {
        return lastPlayed;
    }
    // The loader refuses a catalogue without a randomizer level; a catalogue built otherwise must
    // not hang the draw below.
    const bool lastPlayedValid = lastPlayed >= 0 && lastPlayed < length;
    const bool anyRandom =
        std::any_of(levels.begin(), levels.end(), [](const LevelData& l) { return l.useInRandomizer; });
    if (!anyRandom) {
        if (!lastPlayedValid) {
            Log::Error(
                fmt::format("{}no level is flagged useInRandomizer; level {} replays the last one", LogTag, displayed));
        }
        // An empty catalogue ends here too: length is 0, so lastPlayed cannot be valid and the
        // result is -1.
        return lastPlayedValid ? lastPlayed : length - 1;
    }
    Random& random = *Services().random;
    while (true) {
        const std::int32_t r = random.Range(0, length);
        // The loop can end because a flagged level is known to exist by now. The last played level
        // is accepted even without the flag, so the same level can come up twice in a row.
        if (r == lastPlayed || levels[static_cast<std::size_t>(r)].useInRandomizer) {
            return r;
        }
    }
}

std::int32_t LevelDatabase::IndexOf(const LevelData* level) const {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares addresses, not contents, so a copy of a catalogue level gives -1.
        if (&levels[i] == level) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::vector<const TileData*> LevelDatabase::AvailableForLevel(const LevelData* level) const {
    // An unknown level has index -1, which becomes 0 here.
    return AvailableForLevel(std::max(0, IndexOf(level)));
}

std::vector<const TileData*> LevelDatabase::AvailableForLevel(std::int32_t levelId) const {
    std::vector<const TileData*> eligible;
    for (const TileData& t : tiles) {
        if (t.availableFromLevel <= levelId) {
            eligible.push_back(&t);
        }
    }
    const LevelData* level = GetLevel(levelId);
    const std::int32_t n = std::max(1, level != nullptr ? level->elementsPerLevel : 1);
    const std::size_t count = std::min(static_cast<std::size_t>(n), eligible.size());
    // The shuffle runs only when kinds must be left out; otherwise the list keeps catalogue order.
    // Since count is at least 1 whenever a kind is eligible, the list holds two or more entries
    // here and size() - 1 cannot wrap around.
    if (count < eligible.size()) {
        Random& random = *Services().random;
        for (std::size_t i = eligible.size() - 1; i >= 1; --i) {
            // The bound is i + 1 so that an entry may also stay where it is; a bound of i would
            // rule out some orders.
            const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1));
            std::swap(eligible[i], eligible[j]);
        }
        eligible.resize(count);
    }
    return eligible;
}

std::int32_t LevelDatabase::LastBackgroundID() {
    return Services().prefs->GetInt(LastBackgroundIDKey, 0);
}

void LevelDatabase::SetLastBackgroundID(std::int32_t id) {
    IPreferences& prefs = *Services().prefs;
    prefs.SetInt(LastBackgroundIDKey, id);
    prefs.FlushInBackground();
}

const BackgroundData* LevelDatabase::GetBackground(std::int32_t currentLevel) const {
    if (backgroundData.empty()) {
        return nullptr;
    }
    const auto count = static_cast<std::int32_t>(backgroundData.size());
    const std::int32_t group = CHANGE_BACKGROUND_EVERY != 0 ? currentLevel / CHANGE_BACKGROUND_EVERY : 0;
    std::int32_t last = LastBackgroundID();
    // A stored index the catalogue no longer has is replaced like a change of group.
    if (group != last || last < 0 || last >= count) {
        std::int32_t next = 0;
        if (count > 1) {
            Random& random = *Services().random;
            // The number of draws is capped, so bad luck cannot hang the call. If all of them
            // repeat the old index, or there is only one background, next stays 0.
            for (int attempt = 0; attempt < 100; ++attempt) {
                const std::int32_t r = random.Range(0, count);
                if (r != last) {
                    next = r;
                    break;
                }
            }
        }
        // From here last is a valid index, and it is stored, so this const lookup can write to the
        // preferences.
        last = next;
        SetLastBackgroundID(last);
    }
    return &backgroundData[static_cast<std::size_t>(last)];
}

const BackgroundData* LevelDatabase::GetLastAvailableBackgroundData(std::int32_t highestReached) const {
    if (backgroundData.empty()) {
        return nullptr;
    }
    const std::int32_t unlockedUpTo = highestReached + 1;
    if (backgroundData.back().availableFromLevel <= unlockedUpTo) {
        return &backgroundData.back();
    }
    // Relies on backgrounds sorted by ascending availableFromLevel: with 0, 10, 20 and
    // highestReached 12, the limit is 13, the entry at 20 is the first above it, and the one at 10
    // is returned. The null below is reached only when a single background exists and is still
    // locked.
    for (std::size_t i = 1; i < backgroundData.size(); ++i) {
        if (backgroundData[i].availableFromLevel > unlockedUpTo) {
            return &backgroundData[i - 1];
        }
    }
    return nullptr;
}

float LevelDatabase::GetDifficulty(std::int32_t setsAmount, std::int32_t layersAmount) {
    float lo = 2.4f, hi = 3.2f;
    // One small measure is enough to pull a level down: 45 sets on 3 layers land in the second
    // band, 2.0 to 2.4. The top band needs both 40 sets and 5 layers; 35 sets on 5 layers keep the
    // default 2.4 to 3.2.
    if (setsAmount < 20 || layersAmount < 3) {
        lo = 1.0f, hi = 1.7f;
    } else if (setsAmount < 30 || layersAmount < 4) {
        lo = 2.0f, hi = 2.4f;
    } else if (setsAmount >= 40 && layersAmount >= 5) {
        lo = 3.0f, hi = 4.0f;
    }
    return RoundToTenths(Services().random->Range(lo, hi));
}

std::vector<std::int32_t> LevelDatabase::AdjustLevelsDifficulty() {
    std::vector<std::int32_t> changed;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelData& level = levels[i];
        const std::int32_t sets = level.SetsAmount();
        const float d = GetDifficulty(sets, level.AmountOfLayers());
        // Sets divided by sets per kind gives the number of kinds: 45 sets at 3.0 make 15. The
        // bands start at 1.0, so the divisor is not zero. As the difficulty is drawn anew, a
        // second run can change levels again.
        const auto tuned = static_cast<std::int32_t>(RoundHalfEven(sets / static_cast<double>(d)));
        if (tuned != level.elementsPerLevel) {
            level.elementsPerLevel = tuned;
            changed.push_back(static_cast<std::int32_t>(i));
        }
    }
    return changed;
}

}  // namespace simmer
