/*
 * Plays one catalogue level repeatedly on the logic-only model and adds up the results. Each run
 * makes one random source from its run seed and draws from it for the kinds, then the deal, then
 * the play, so an extra or reordered draw shifts what follows in that run. The layout, the
 * availability list and the level object are built once and reused.
 */
#include "puzzle/sim/SimRunner.h"

#include "puzzle/data/LevelDatabase.h"
#include "puzzle/sim/SimLayout.h"

namespace simmer {

// Unsigned arithmetic wraps at 64 bits, which is well defined; seed 0 with run 0 gives 1.
std::uint64_t RunSeed(std::uint64_t seed, int run) {
    // Odd multiplier: distinct runs of one seed never share a stream.
    return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run) * 0xD1B54A32D192ED03ull + 1;
}

std::vector<std::int32_t> KindAvailability(const LevelDatabase& database) {
    std::vector<std::int32_t> result;
    result.reserve(database.tiles.size());
    for (const TileData& t : database.tiles) {
        result.push_back(t.availableFromLevel);
    }
    return result;
}

void DealCatalogueLevel(SimLevel& level, const LevelDatabase& database, int levelIndex,
                        const EffectRollSettings& effects, Random& random) {
    // The index is not checked, so the caller must pass a valid position in the level list.
    const LevelData& data = database.levels[static_cast<std::size_t>(levelIndex)];
    const std::vector<int> kinds =
        SimLevel::AvailableKinds(KindAvailability(database), levelIndex, data.elementsPerLevel, random);
    level.Deal(kinds, effects, random);
}

SimRunStats RunLevel(const LevelDatabase& database, int levelIndex, const SimPlayOptions& options, int runs,
                     std::uint64_t seed, const EffectRollSettings& effects, const std::function<void(int)>& progress) {
    const LevelData& data = database.levels[static_cast<std::size_t>(levelIndex)];
    const SimLayout layout(data);
    const std::vector<std::int32_t> availability = KindAvailability(database);
    SimLevel level(layout);
    SimRunStats stats;
    std::vector<int> kinds;
    for (int r = 0; r < runs; ++r) {
        Random random(RunSeed(seed, r));
        SimLevel::AvailableKinds(availability, levelIndex, data.elementsPerLevel, random, kinds);
        level.Deal(kinds, effects, random);
        const SimPlayResult result = PlayLevel(level, options, random);
        ++stats.runs;
        // A run that ends in anything but a win adds nothing here, yet its taps and power-ups
        // still count towards the means.
        stats.wins += result.outcome == SimOutcome::Won ? 1 : 0;
        stats.taps += result.taps;
        stats.powerUpsUsed += result.powerUpsUsed;
        if (progress) {
            progress(r + 1);
        }
    }
    return stats;
}

}  // namespace simmer
