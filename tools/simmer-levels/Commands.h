#pragma once
// The subcommands of simmer-levels beyond validate and adjust-difficulty, all on the logic-only
// level model.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/sim/DifficultyRule.h"
#include "puzzle/sim/SimBots.h"

namespace simmer {

class AssetFolder;
class LevelDatabase;

// The catalogue and the rule, loaded and checked; false after printing why.
bool LoadContent(const AssetFolder& assets, LevelDatabase& db, DifficultyRule& rule);

// Extra checks a level needs to be playable: three tiles open at the start, and (for a level of
// the catalogue) enough kinds available at its catalogue index. Appends one line per problem.
void CheckPlayable(const LevelData& level, int catalogueIndex, const LevelDatabase* db, const std::string& name,
                   std::vector<std::string>& problems);

struct PlayArgs {
    int level = 1;  // 1-based
    int runs = 200;
    SimBotKind bot = SimBotKind::Greedy;
    bool powerUps = true;
    std::uint64_t seed = 1;
};
int Play(const AssetFolder& assets, const PlayArgs& args);

struct ReportArgs {
    int runs = 0;  // 0: the rule's
    std::string out = "level-report";
    int jobs = 0;  // 0: one per core
    // Breaks count only when the measure lies this many standard errors beyond the threshold;
    // lets a short run flag only levels that are clearly broken.
    double tolerance = 0.0;
};
int Report(const AssetFolder& assets, const ReportArgs& args);

struct AuthorArgs {
    int from = 1;
    int to = 120;
    int runs = 60;
    std::uint64_t seed = 2024;
    int jobs = 0;
};
int Author(const AssetFolder& assets, const AuthorArgs& args);

// Draws the report's plot (win rate of each bot by level, with the authored Difficulty) to PNG.
bool WritePlot(const std::string& path, const std::vector<LevelMeasure>& levels, const std::vector<float>& difficulty,
               const DifficultyRule& rule, std::string& error);

// Runs work(i) for i in [0, count) on `jobs` threads (0: one per core).
void ParallelFor(int count, int jobs, const std::function<void(int)>& work);

// A one-line progress bar on stderr, drawn only when stderr is a terminal.
class TerminalProgressBar {
public:
    TerminalProgressBar(std::string label, int total);
    ~TerminalProgressBar();
    void Set(int done);

private:
    std::string _label;
    int _total;
    bool _shown;
    int _lastWidth = -1;
};

}  // namespace simmer
