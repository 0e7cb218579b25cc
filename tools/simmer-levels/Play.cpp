/*
 * Plays one level many times with a chosen bot and prints the averages, and provides the loading,
 * checking, threading and progress helpers that other subcommands share. Play loads the content
 * first, since both the level and the power-ups come from it, then hands the games to RunLevel,
 * which reports progress through a callback. The progress bar lives in an inner scope so that its
 * line is gone before results appear. ParallelFor and the bar know nothing of each other, so a
 * caller that combines them must serialise its calls to Set.
 */
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "Commands.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/sim/SimLayout.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {

// Stops at the first stage that fails, so Initialise runs only on a catalogue that loaded and the
// rule is read last. After false, db and rule may be partly filled and should not be used.
bool LoadContent(const AssetFolder& assets, LevelDatabase& db, DifficultyRule& rule) {
    std::string error;
    std::vector<std::string> problems;
    if (!LevelAssetLoader::LoadCatalogue(assets, LevelAssetLoader::CataloguePath, db, error, &problems)) {
        for (const std::string& p : problems) {
            std::printf("%s\n", p.c_str());
        }
        std::fprintf(stderr, "the catalogue must validate first\n");
        return false;
    }
    db.Initialise();
    if (!DifficultyRule::Load(assets, rule, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

// Only appends to problems, so earlier entries survive. A null db or a negative index skips the
// check on kinds, which suits a level outside the catalogue.
void CheckPlayable(const LevelData& level, int catalogueIndex, const LevelDatabase* db, const std::string& name,
                   std::vector<std::string>& problems) {
    const SimLayout layout(level);
    int open = 0;
    for (int c = 0; c < layout.CellCount(); ++c) {
        // An empty covered-by range means nothing lies on the cell, so it can be tapped from the
        // start.
        open += layout.CoveredByBegin(c) == layout.CoveredByEnd(c) ? 1 : 0;
    }
    if (open < 3) {
        problems.push_back(
            fmt::format("{}: layers: only {} tile(s) are uncovered at the start; at least 3 are needed", name, open));
    }
    if (db != nullptr && catalogueIndex >= 0) {
        int available = 0;
        for (const TileData& t : db->tiles) {
            available += t.availableFromLevel <= catalogueIndex ? 1 : 0;
        }
        // At least one kind is required even if the level asks for none. A level asking for 12
        // with 9 available is reported.
        if (available < std::max(1, level.elementsPerLevel)) {
            problems.push_back(
                fmt::format("{}: elementsPerLevel: {} kinds asked for, but only {} are available at catalogue index {}",
                            name, level.elementsPerLevel, available, catalogueIndex));
        }
    }
}

// Blocks until all work is done, which is why the threads may capture locals by reference. Calls
// to work overlap and finish in no fixed order, and an exception leaving work would end the
// program.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work) {
    const int threads =
        std::max(1, std::min(count, jobs > 0 ? jobs : static_cast<int>(std::thread::hardware_concurrency())));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment gives each index to exactly one thread, and a thread that
            // finishes early takes the next, so uneven items balance out.
            for (int i = next++; i < count; i = next++) {
                work(i);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

// total is raised to at least 1 because Set divides by it. _lastWidth starts at -1, so this first
// call draws the empty bar.
TerminalProgressBar::TerminalProgressBar(std::string label, int total)
    : _label(std::move(label)), _total(std::max(1, total)), _shown(isatty(STDERR_FILENO) != 0) {
    Set(0);
}

TerminalProgressBar::~TerminalProgressBar() {
    if (_shown) {
        // Returns to the start of the line and erases to its end, leaving the line free for other
        // output.
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
}

void TerminalProgressBar::Set(int done) {
    if (!_shown) {
        return;
    }
    constexpr int Width = 40;
    const int filled = Width * std::clamp(done, 0, _total) / _total;
    // Redraws only when the bar grows or the work is complete. With 200 runs that is every fifth
    // one, so the printed count can lag slightly in between.
    if (filled == _lastWidth && done != _total) {
        return;
    }
    _lastWidth = filled;
    std::fprintf(stderr, "\r%s [%s%s] %d/%d", _label.c_str(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(Width - filled), '.').c_str(), done, _total);
    std::fflush(stderr);
}

int Play(const AssetFolder& assets, const PlayArgs& args) {
    LevelDatabase db;
    DifficultyRule rule;
    if (!LoadContent(assets, db, rule)) {
        return 1;
    }
    // Levels are numbered from 1 for the user; the database index used below is one less.
    if (args.level < 1 || args.level > db.AmountOfLevels()) {
        std::fprintf(stderr, "--level: there are levels 1 to %d\n", db.AmountOfLevels());
        return 2;
    }
    SimPlayOptions options;
    options.bot = args.bot;
    if (args.powerUps) {
        options.powerUps = rule.powerUps;
    }
    SimRunStats stats;
    {
        TerminalProgressBar bar(fmt::format("level {}", args.level), args.runs);
        stats = RunLevel(db, args.level - 1, options, args.runs, args.seed, {}, [&bar](int done) { bar.Set(done); });
    }
    const LevelData& level = db.levels[static_cast<std::size_t>(args.level - 1)];
    std::printf("level %d (%s): %d tiles, %d layers, %d kinds, difficulty %.1f\n", args.level, level.assetName.c_str(),
                level.GetAmountOfFilledCells(), level.AmountOfLayers(), level.elementsPerLevel, level.Difficulty());
    std::printf("%s bot, %s, %d runs from seed %llu\n", std::string(ToString(args.bot)).c_str(),
                args.powerUps ? "with power-ups" : "without power-ups", stats.runs,
                static_cast<unsigned long long>(args.seed));
    std::printf("win rate %.1f%%, mean taps %.1f, mean power-ups used %.2f\n", 100.0 * stats.WinRate(),
                stats.MeanTaps(), stats.MeanPowerUps());
    return 0;
}

}  // namespace simmer
