#pragma once
// simmer chaos: plays the real game headless in a child process like many careless players (taps
// weighted toward what takes a tap, power-ups, ads, back and quit, fast taps, taps during
// animations) while the world misbehaves (clock jumps both ways, focus lost, quits, SIGKILLs, ads
// that do not fill), and runs the game's checks after every action. On a violation it stops and
// writes a replay: the script, how to run it, and the last screenshot.
#include <cstdint>
#include <string>
#include <vector>

namespace simmer {

struct ChaosOptions {
    double minutes = 0.0;    // wall time budget; 0: none
    long long actions = 0;   // action budget over all runs; 0 with no minutes: 2000
    std::uint64_t seed = 1;  // seed of the first run; each further run takes the next
    long long runActions = 1500;  // actions per run; then the next seed on a fresh data folder
    std::string outDir = "chaos-out";
    std::vector<std::string> settings;  // --setting NAME=VALUE for the game
    int killEvery = 150;                // about one SIGKILL in this many actions
    int restartEvery = 60;              // about one quit and restart in this many actions
    bool quiet = false;
    bool fastTaps = true;  // off: no bursts of repeated taps (to look past a known fault they set off)
};

struct ChaosSummary {
    long long actions = 0;
    double gameHours = 0.0;
    long long restarts = 0;
    long long kills = 0;
    long long levelsEnded = 0;
    long long violations = 0;
};

// Returns 0 when no violation was found, 1 when one was (its replay is in outDir), 2 when the
// runner itself could not work.
int RunChaos(const ChaosOptions& options, const char* argv0);

}  // namespace simmer
