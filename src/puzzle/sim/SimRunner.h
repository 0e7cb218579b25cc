#pragma once
// Plays a catalogue level many times on the logic-only model and sums up the runs. Run r of seed
// s deals from Random(RunSeed(s, r)), so any single run can be replayed on its own.
#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/board/LevelGenerator.h"
#include "puzzle/sim/SimBots.h"

namespace simmer {

class LevelDatabase;

struct SimRunStats {
    int runs = 0;
    int wins = 0;
    long long taps = 0;
    long long powerUpsUsed = 0;

    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    double MeanTaps() const { return runs > 0 ? static_cast<double>(taps) / runs : 0.0; }
    double MeanPowerUps() const { return runs > 0 ? static_cast<double>(powerUpsUsed) / runs : 0.0; }
};

std::uint64_t RunSeed(std::uint64_t seed, int run);

// The availableFromLevel of every kind, in catalogue order.
std::vector<std::int32_t> KindAvailability(const LevelDatabase& database);

// Deals catalogue level `levelIndex` as LevelController::LoadLevel would with `random` as the
// game's random source (kinds for the level, then the board).
void DealCatalogueLevel(SimLevel& level, const LevelDatabase& database, int levelIndex,
                        const EffectRollSettings& effects, Random& random);

// `runs` playouts of one level; progress(done) after each run when given.
SimRunStats RunLevel(const LevelDatabase& database, int levelIndex, const SimPlayOptions& options, int runs,
                     std::uint64_t seed, const EffectRollSettings& effects = {},
                     const std::function<void(int)>& progress = {});

}  // namespace simmer
