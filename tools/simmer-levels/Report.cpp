/*
 * Plays every level with three bot setups, holds the win rates against the design rule and writes
 * a Markdown table and a plot. Report first has EffectSchedule walk the tile effects, then
 * MeasureLevels run the playouts in parallel, and checks the result against a rule slackened by
 * Loosened. Measures, effect cells and catalogue levels share one index, the level number minus
 * one. EffectSchedule installs services for its walk and clears them again, which is over before
 * the parallel playouts start. A break of the rule ends in a non-zero result just as a failed load
 * or write does.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Commands.h"
#include "platform/core/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {

namespace {

// The rule with every threshold moved by `tolerance` standard errors of a rate measured over
// `runs` playouts, so that only breaks the measure shows clearly remain.
DifficultyRule Loosened(const DifficultyRule& rule, double tolerance, int runs) {
    if (tolerance <= 0.0) {
        return rule;
    }
    // The standard error of a rate p is sqrt(p(1 - p) / runs): at p = 0.5 and 100 runs it is 0.05,
    // so a tolerance of 2 lowers a threshold of 0.5 to 0.4. It is zero at p = 0 and p = 1, so a
    // threshold of 1 is not loosened at all. Thresholds must lie within 0 to 1, or the root has no
    // real value.
    auto margin = [&](double p) { return tolerance * std::sqrt(p * (1.0 - p) / runs); };
    DifficultyRule r = rule;
    r.searchWithoutPowerUpsMin = std::max(0.0, r.searchWithoutPowerUpsMin - margin(r.searchWithoutPowerUpsMin));
    r.greedyWithPowerUpsMin = std::max(0.0, r.greedyWithPowerUpsMin - margin(r.greedyWithPowerUpsMin));
    r.gentleGreedyMin = std::max(0.0, r.gentleGreedyMin - margin(r.gentleGreedyMin));
    r.firstLevelGreedyMin = std::max(0.0, r.firstLevelGreedyMin - margin(r.firstLevelGreedyMin));
    // A difference of two rates near one half.
    r.peakMargin -= tolerance * std::sqrt(0.5 / runs);
    // The variances of two independent rates add up: 0.25 / runs twice is 0.5 / runs, about 0.07
    // at 100 runs. Unlike the thresholds, the two margins are not held at zero, so a large
    // tolerance can turn them negative.
    r.reliefMargin -= tolerance * std::sqrt(0.5 / runs);
    return r;
}

std::string Percent(const SimRunStats& s) {
    return fmt::format("{:.1f}%", 100.0 * s.WinRate());
}

}  // namespace

// Gives one table cell per level, left empty where no effect can roll. On failure the list is
// empty and `error` is set; callers test `error`, since zero levels also give an empty list.
std::vector<std::string> EffectSchedule(const AssetFolder& assets, int levelCount, std::string& error) {
    TileEffectDifficulty difficulty;
    const std::optional<std::string> text = assets.ReadText(TileEffectDifficulty::SettingsPath);
    if (!text || !TileEffectDifficultySet::FromJson(*text, difficulty.settings, error)) {
        error = fmt::format("{}: {}", TileEffectDifficulty::SettingsPath, text ? error : "cannot be read");
        return {};
    }
    // The difficulty keeps its record in the preferences: give it a scratch store for the walk.
    MemoryPreferences prefs;
    PlatformServices services;
    services.prefs = &prefs;
    SetServices(&services);
    difficulty.RefreshData(difficulty.tile_Effect_Percent_Default, difficulty.tile_Effect_Percent_Increase,
                           difficulty.tile_Effect_Level_Gap, difficulty.startingLevel);
    std::vector<std::string> cells(static_cast<std::size_t>(levelCount));
    // One flag per effect type, indexed by the type's number. A type numbered 5 or higher would
    // still be listed, but without its (first) mark.
    std::vector<bool> seen(5, false);
    // A player who wins every level once, in order: level index i is dealt with i as the highest
    // reached index, and its completion steps the difficulty on.
    for (int i = 0; i < levelCount; ++i) {
        EffectRollSettings roll = difficulty.RollSettings();
        const int gap = roll.levelGap;
        // The level must have reached the start index and also fall on the gap: with a start of 4
        // and a gap of 3 the first index is 6, which is level 7. A gap of 0 cannot be used as a
        // divisor and lets only index 0 through.
        const bool rolls = roll.effectsPercent > 0.0f && i >= roll.effectStartsFrom && !roll.types.empty() &&
                           (gap != 0 ? i % gap == 0 : i == 0);
        if (rolls) {
            std::string cell = fmt::format("{:.0f}%", 100.0f * roll.effectsPercent);
            for (const TileEffectType type : roll.types) {
                const auto t = static_cast<std::size_t>(type);
                cell += fmt::format(" {}{}", ToString(type), t < seen.size() && !seen[t] ? " (first)" : "");
                if (t < seen.size()) {
                    seen[t] = true;
                }
            }
            cells[static_cast<std::size_t>(i)] = cell;
        }
        difficulty.OnLevelCompleted(i);
    }
    // The services and the scratch store live on this stack frame, so the pointer must be cleared
    // before returning; an early return added inside the walk would have to do the same.
    SetServices(nullptr);
    return cells;
}

// Each level is played by the greedy bot, by the greedy bot with the rule's power-ups and by the
// search bot, all with the same run count and seed. The list is sized up front, so results land in
// level order whichever thread finishes first.
std::vector<LevelMeasure> MeasureLevels(const LevelDatabase& db, const DifficultyRule& rule, int runs, int jobs) {
    std::vector<LevelMeasure> measures(static_cast<std::size_t>(db.AmountOfLevels()));
    TerminalProgressBar bar("levels", db.AmountOfLevels());
    std::mutex lock;
    int done = 0;
    // The lambda holds references to locals and the list is returned right afterwards, so this
    // relies on ParallelFor coming back only when every level is done.
    ParallelFor(db.AmountOfLevels(), jobs, [&](int i) {
        LevelMeasure m;
        m.number = i + 1;
        SimPlayOptions greedy;
        SimPlayOptions greedyPowerUps;
        greedyPowerUps.powerUps = rule.powerUps;
        SimPlayOptions search;
        search.bot = SimBotKind::Search;
        m.greedy = RunLevel(db, i, greedy, runs, rule.seed);
        m.greedyPowerUps = RunLevel(db, i, greedyPowerUps, runs, rule.seed);
        m.search = RunLevel(db, i, search, runs, rule.seed);
        // Taken only after the playouts, so the slow part runs in parallel; it guards the shared
        // counter and the progress bar.
        const std::lock_guard<std::mutex> guard(lock);
        measures[static_cast<std::size_t>(i)] = m;
        bar.Set(++done);
    });
    return measures;
}

int Report(const AssetFolder& assets, const ReportArgs& args) {
    LevelDatabase db;
    DifficultyRule rule;
    if (!LoadContent(assets, db, rule)) {
        return 1;
    }
    const int runs = args.runs > 0 ? args.runs : rule.runs;
    std::string effectError;
    const std::vector<std::string> effects = EffectSchedule(assets, db.AmountOfLevels(), effectError);
    if (!effectError.empty()) {
        std::fprintf(stderr, "%s\n", effectError.c_str());
        return 1;
    }
    const std::vector<LevelMeasure> measures = MeasureLevels(db, rule, runs, args.jobs);
    // Only the check uses the loosened rule. The table and the plot show the thresholds as they
    // are configured.
    const DifficultyRule checked = Loosened(rule, args.tolerance, runs);
    const std::vector<std::string> broken = CheckRule(checked, measures);

    std::error_code ec;
    // The error code is not looked at here: without the folder the table cannot be opened, and the
    // stream test below reports that.
    std::filesystem::create_directories(args.out, ec);
    const std::string table = (std::filesystem::path(args.out) / "report.md").string();
    const std::string plot = (std::filesystem::path(args.out) / "report.png").string();
    {
        std::ofstream md(table, std::ios::trunc);
        md << fmt::format("# Level difficulty report\n\n{} runs per level and bot, seed {}. Greedy+PU holds", runs,
                          rule.seed);
        // Indexed together with rule.powerUps, so the order must match it and there must be at
        // least SimPowerUpCount names.
        static constexpr const char* Names[] = {"undo", "shuffle", "hint", "extra slot"};
        for (int p = 0; p < SimPowerUpCount; ++p) {
            md << fmt::format(" {} {}{}", rule.powerUps[static_cast<std::size_t>(p)], Names[p],
                              p + 1 < SimPowerUpCount ? "," : ".");
        }
        md << fmt::format(
            " The rule: search without power-ups at least {:.0f}%, greedy with power-ups at least {:.0f}%, the "
            "first {} levels at least {:.0f}% by greedy with power-ups, a peak every {} levels.\n\n",
            100 * rule.searchWithoutPowerUpsMin, 100 * rule.greedyWithPowerUpsMin, rule.gentleLevels,
            100 * rule.gentleGreedyMin, rule.peakEvery);
        md << "Effects: the chance and the types a tile may roll on the level for a player who wins every level "
              "once, in order, with the effect difficulty's own defaults; (first) marks where a type first shows.\n\n";
        md << "| Level | Tiles | Layers | Kinds | Difficulty | Target | Greedy | Greedy+PU | Search | Taps (greedy+PU) "
              "| Power-ups used | Effects | New kinds |\n";
        md << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---|:---|\n";
        for (const LevelMeasure& m : measures) {
            const LevelData& l = db.levels[static_cast<std::size_t>(m.number - 1)];
            // Kinds that join the draw at this level's catalogue place.
            std::string kinds;
            for (const TileData& tile : db.tiles) {
                // availableFromLevel is compared as a zero-based index: a kind with 7 is listed at
                // level 8. Level 1 lists none, so the kinds available from the start appear in no
                // row.
                if (m.number > 1 && tile.availableFromLevel == m.number - 1) {
                    kinds += (kinds.empty() ? "" : ", ") + tile.tileTemplate.icon + " " + tile.tileTemplate.name;
                }
            }
            // The thirteen cells follow the heading above; a new column needs a change in the
            // heading, the alignment row and here.
            md << fmt::format("| {}{} | {} | {} | {} | {:.1f} | {:.0f}% | {} | {} | {} | {:.1f} | {:.2f} | {} | {} |\n",
                              m.number,
                              rule.IsPeak(m.number) ? " ▲" : "", l.GetAmountOfFilledCells(), l.AmountOfLayers(),
                              l.elementsPerLevel, l.Difficulty(), 100 * rule.Target(m.number), Percent(m.greedy),
                              Percent(m.greedyPowerUps), Percent(m.search), m.greedyPowerUps.MeanTaps(),
                              m.greedyPowerUps.MeanPowerUps(), effects[static_cast<std::size_t>(m.number - 1)], kinds);
        }
        md << "\n## Where the curve breaks the rule\n\n";
        if (broken.empty()) {
            md << "Nowhere: every level meets the rule.\n";
        }
        for (const std::string& b : broken) {
            md << "- " << b << "\n";
        }
        if (!md) {
            std::fprintf(stderr, "cannot write %s\n", table.c_str());
            return 1;
        }
    }
    // Filled in catalogue order, because the plot pairs these values with the measures by
    // position.
    std::vector<float> difficulty;
    for (const LevelData& l : db.levels) {
        difficulty.push_back(l.Difficulty());
    }
    std::string error;
    if (!WritePlot(plot, measures, difficulty, rule, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%d levels, %d runs per level and bot: %s, %s\n", db.AmountOfLevels(), runs, table.c_str(),
                plot.c_str());
    for (const std::string& b : broken) {
        std::printf("%s\n", b.c_str());
    }
    // By now the table and the plot are written, so a run that fails on the rule still leaves both
    // to look at.
    if (!broken.empty()) {
        std::fprintf(stderr, "%zu break(s) of the design rule\n", broken.size());
        return 1;
    }
    std::printf("every level meets the design rule\n");
    return 0;
}

}  // namespace simmer
