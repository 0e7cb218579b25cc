#pragma once
// The design rule the authored levels are held to, read from one file
// (assets/levels/difficulty-rule.json): how the report plays each level, the win rates every level
// must reach, and the shape of the curve (gentle start, saw-tooth, a harder level every tenth).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/sim/SimBots.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {

class IAssets;

struct DifficultyRule {
    static constexpr std::string_view Path = "levels/difficulty-rule.json";

    int runs = 200;
    std::uint64_t seed = 1;
    // What the player holds when the greedy bot plays with power-ups, by SimPowerUp value.
    std::array<int, SimPowerUpCount> powerUps{1, 1, 1, 1};

    // Every level.
    double searchWithoutPowerUpsMin = 0.20;
    double greedyWithPowerUpsMin = 0.50;
    // The first levels, by the greedy bot with power-ups; the very first also without them.
    int gentleLevels = 10;
    double gentleGreedyMin = 0.90;
    double firstLevelGreedyMin = 0.98;
    // Every `peakEvery`-th level (1-based) is harder than the mean of the levels since the last
    // peak by at least `peakMargin` (greedy without power-ups), and the level after a peak is
    // easier than the peak by at least `reliefMargin`.
    int peakEvery = 10;
    double peakMargin = 0.10;
    double reliefMargin = 0.10;

    // What the author aims for, greedy without power-ups, by level number n (1-based): a slow
    // decline from `targetStart` to `targetEnd` over `targetSpan` levels, with the odd levels of a
    // decade `sawAmplitude` easier and the even ones as much harder, and peaks `peakDrop` below.
    double targetStart = 0.95;
    double targetEnd = 0.55;
    int targetSpan = 120;
    double sawAmplitude = 0.06;
    double peakDrop = 0.25;

    // False with the file and field named in `error`.
    static bool Load(const IAssets& assets, DifficultyRule& out, std::string& error);
    static bool Parse(std::string_view text, std::string_view file, DifficultyRule& out, std::string& error);

    // The win rate the author aims for at level number n (1-based), greedy without power-ups.
    double Target(int levelNumber) const;
    bool IsPeak(int levelNumber) const { return peakEvery > 0 && levelNumber % peakEvery == 0; }
};

// One level's measured win rates.
struct LevelMeasure {
    int number = 0;  // 1-based
    SimRunStats greedy;
    SimRunStats greedyPowerUps;
    SimRunStats search;
};

// Every place where the measured curve breaks the rule, one line each ("level 20: ...").
std::vector<std::string> CheckRule(const DifficultyRule& rule, const std::vector<LevelMeasure>& levels);

}  // namespace simmer
