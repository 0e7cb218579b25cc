// Authors levels at scale: keeps the shape of every level file that exists and re-tunes its number
// of kinds, generates a shape for every level number that has none, and tunes each so the bots
// meet the design rule and the win rate follows the designed curve.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fmt/format.h>

#include "Commands.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {

namespace {

// The bottom layer and every second layer above it are 8 by 9 cells; the layers between are one
// cell smaller each way, 7 by 8.
constexpr int EvenWidth = 8;
constexpr int EvenHeight = 9;

std::string LevelPath(int number) {
    return fmt::format("levels/level_{:03d}.json", number);
}

// A symmetric board for level number n: more layers and tiles as n grows, more still on peaks.
LevelData GenerateShape(int n, bool peak, Random& random) {
    // Integer division steps the count once per 20 levels: level 60 gets 4 layers, level 100 gets
    // 6. The lower clamp is needed because small n makes the term negative. A peak adds a layer
    // only while the result stays within 6.
    const int layerCount = std::clamp(3 + (n - 40) / 20 + (peak ? 1 : 0), 3, 6);
    // Multiplying before dividing keeps the slope at 6 tiles per 5 levels: level 100 gets 66 + 342
    // / 5 = 134. The 24 for a peak comes after the clamp, so a peak may go past 160, up to 184.
    int tiles = std::clamp(66 + (n - 43) * 6 / 5, 66, 160) + (peak ? 24 : 0);
    const int pattern = random.Range(0, 5);
    LevelData level;
    level.layers.resize(static_cast<std::size_t>(layerCount));
    level.bottomLayerWidth = EvenWidth;
    level.bottomLayerHeight = EvenHeight;
    // Quotas from the bottom layer up, each layer a little smaller than the one below.
    std::vector<int> quota(static_cast<std::size_t>(layerCount));
    // Layer 0 is the top one, so weights run from 0.6 at the top to 1.0 at the bottom. Both loops
    // must use the same formula, or the quotas no longer add up to about the wanted total.
    double weightSum = 0.0;
    for (int l = 0; l < layerCount; ++l) {
        weightSum += 0.6 + 0.4 * l / std::max(1, layerCount - 1);
    }
    int assigned = 0;
    for (int l = 0; l < layerCount; ++l) {
        const double w = 0.6 + 0.4 * l / std::max(1, layerCount - 1);
        quota[static_cast<std::size_t>(l)] = static_cast<int>(std::lround(tiles * w / weightSum));
        assigned += quota[static_cast<std::size_t>(l)];
    }
    // Rounding each share can miss the total, and the bottom layer takes the difference. With 73
    // tiles on 3 layers the shares round to 18, 24 and 30, which is 72, so the bottom becomes 31.
    quota.back() += tiles - assigned;
    for (int l = 0; l < layerCount; ++l) {
        // Parity is counted from the bottom, not from index 0, so the bottom layer has the size
        // stored in bottomLayerWidth and bottomLayerHeight whatever the layer count.
        const bool even = (layerCount - 1 - l) % 2 == 0;
        const int w = even ? EvenWidth : EvenWidth - 1;
        const int h = even ? EvenHeight : EvenHeight - 1;
        const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
        // Noise mirrored left to right keeps the board symmetric.
        std::vector<double> noise(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            // Half a row is drawn and copied. With a width of 7 the middle column, x = 3, is its
            // own mirror and is simply written twice.
            for (int x = 0; x <= (w - 1) / 2; ++x) {
                const double v = random.Value() * 0.8;
                noise[static_cast<std::size_t>(y * w + x)] = v;
                noise[static_cast<std::size_t>(y * w + (w - 1 - x))] = v;
            }
        }
        std::vector<std::pair<double, int>> scored;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double dx = std::abs(x - cx), dy = std::abs(y - cy);
                double s = 0.0;
                // Scores are highest where a tile is most wanted. Adding l moves each layer on to
                // the next formula, so neighbouring layers differ; the pattern named in the editor
                // note is the one of layer 0.
                switch ((pattern + l) % 5) {
                    case 0:
                        s = -(dx + dy);
                        break;
                    case 1:
                        s = -std::max(dx, dy);
                        break;
                    case 2:
                        // Best score at distance 2.5 from the centre, measured as the larger of dx
                        // and dy, falling off both inwards and outwards.
                        s = -std::abs(std::max(dx, dy) - 2.5);
                        break;
                    case 3:
                        s = -((x % 2) * 2.0) - dy * 0.5;
                        break;
                    default:
                        // The smaller distance is zero or near it along both centre lines, which
                        // makes the arms of the cross; the 0.3 term pulls lightly towards the
                        // centre.
                        s = -std::min(dx, dy) * 2.0 - 0.3 * (dx + dy);
                        break;
                }
                scored.emplace_back(s + noise[static_cast<std::size_t>(y * w + x)], y * w + x);
            }
        }
        // Mirrored cells can tie exactly. A stable sort keeps ties in row order, so the same seed
        // picks the same cells with any standard library.
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        Layer& layer = level.layers[static_cast<std::size_t>(l)];
        layer.rows.assign(static_cast<std::size_t>(h), LayerRow{std::vector<CellData>(static_cast<std::size_t>(w))});
        // The upper bound keeps the loop below inside scored, which has one entry per cell: 72 on
        // the larger grid, 56 on the smaller.
        const int take = std::clamp(quota[static_cast<std::size_t>(l)], 3, w * h);
        for (int i = 0; i < take; ++i) {
            const int at = scored[static_cast<std::size_t>(i)].second;
            layer.rows[static_cast<std::size_t>(at / w)].cells[static_cast<std::size_t>(at % w)].IsFilled = true;
        }
    }
    // Whole sets only: drop cells of the top layer, from its last row, keeping at least three.
    Layer& top = level.layers.front();
    for (int y = 0; y < top.AmountOfRows() && level.GetAmountOfFilledCells() % 3 != 0; ++y) {
        for (CellData& c : top.rows[static_cast<std::size_t>(y)].cells) {
            // The count is taken again for each cell because the inner loop does not stop at a
            // multiple of three. At most two cells go: 74 filled cells become 72.
            if (c.IsFilled && level.GetAmountOfFilledCells() % 3 != 0 && top.GetAmountOfFilledCells() > 3) {
                c.IsFilled = false;
            }
        }
    }
    level.coinsReward = 20 + n / 5;
    level.useInRandomizer = n % 4 == 0;
    // The order must match the cases of the switch above, with the default case last, since
    // pattern indexes both.
    static constexpr const char* Patterns[] = {"diamond", "block", "ring", "columns", "cross"};
    level.editorNote = fmt::format("Authored by simmer-levels author: {} layers, {} pattern{}", layerCount,
                                   Patterns[pattern], peak ? ", a peak of its decade" : "");
    return level;
}

// Outcome of tuning one level: the chosen number of kinds and the win rates measured with exactly
// that number.
struct Tuned {
    int kinds = 0;
    LevelMeasure measure;
};

// The most kinds (hardest) whose greedy win rate still reaches the target, then fewer while the
// other bots miss the rule with room to spare.
Tuned Tune(LevelDatabase& db, int index, const DifficultyRule& rule, int runs) {
    // A reference into db: each trial writes elementsPerLevel there so that RunLevel plays it.
    // Concurrent calls therefore need separate databases.
    LevelData& level = db.levels[static_cast<std::size_t>(index)];
    const int number = index + 1;
    int available = 0;
    for (const TileData& t : db.tiles) {
        // availableFromLevel is compared with the zero-based index, the same test CheckPlayable
        // makes, so a count chosen here passes there unless no tile is available at all.
        available += t.availableFromLevel <= index ? 1 : 0;
    }
    const int sets = level.SetsAmount();
    // hi stays at least 1 even with no tile available, and lo is 2 unless hi is 1, so the search
    // range is never empty.
    const int hi = std::max(1, std::min(available, sets));
    const int lo = std::min(hi, 2);
    const double target = number == 1 ? std::max(rule.Target(1), rule.firstLevelGreedyMin + 0.01) : rule.Target(number);
    SimPlayOptions greedy;
    // Sets the level's kinds as a side effect. Every measurement in this function uses the same
    // seed, so two values of k are compared on equal terms.
    auto greedyRate = [&](int k) {
        level.elementsPerLevel = k;
        return RunLevel(db, index, greedy, runs, rule.seed + 7).WinRate();
    };
    int a = lo, b = hi;  // largest k with rate >= target, rates falling as k grows
    if (greedyRate(hi) >= target) {
        a = hi;
    } else {
        while (a < b) {
            // Rounding up is required: with a = 3 and b = 4, rounding down would test 3 again and
            // never end. If 5 is the largest that passes between 2 and 10, the trials are 6, 4 and
            // 5. When nothing passes, a stays at lo, which is accepted untested.
            const int mid = (a + b + 1) / 2;
            if (greedyRate(mid) >= target) {
                a = mid;
            } else {
                b = mid - 1;
            }
        }
    }
    SimPlayOptions greedyPowerUps;
    greedyPowerUps.powerUps = rule.powerUps;
    SimPlayOptions search;
    search.bot = SimBotKind::Search;
    Tuned t;
    // Since a is never below lo, this runs at least once and t is always filled. If no k passes,
    // the values for lo remain as the result.
    for (int k = a; k >= lo; --k) {
        level.elementsPerLevel = k;
        t.kinds = k;
        t.measure.number = number;
        t.measure.greedy = RunLevel(db, index, greedy, runs, rule.seed + 7);
        t.measure.greedyPowerUps = RunLevel(db, index, greedyPowerUps, runs, rule.seed + 7);
        t.measure.search = RunLevel(db, index, search, runs, rule.seed + 7);
        // The margins leave room for sampling noise, as a rate from few games is coarse: with 60
        // runs one win is worth about 1.7 points. The third condition applies only to levels up to
        // gentleLevels.
        const bool ok =
            t.measure.search.WinRate() >= rule.searchWithoutPowerUpsMin + 0.12 &&
            t.measure.greedyPowerUps.WinRate() >= rule.greedyWithPowerUpsMin + 0.12 &&
            (number > rule.gentleLevels || t.measure.greedyPowerUps.WinRate() >= rule.gentleGreedyMin + 0.04);
        if (ok) {
            break;
        }
    }
    return t;
}

// Rewrites only the catalogue's "levels" list, so every other line of the file stays as it is.
bool WriteCatalogueLevels(const AssetFolder& assets, int count, std::string& error) {
    const std::string path = assets.FullPath(LevelAssetLoader::CataloguePath);
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // A plain text search, not a parse and rewrite, is what preserves the layout. A failed find
    // passes npos on to the next one, so a single check covers all three; a file that cannot be
    // read gives empty text and ends there too.
    const std::size_t key = text.find("\"levels\"");
    const std::size_t open = text.find('[', key);
    // The first closing bracket ends the list, which holds only if no entry contains one.
    const std::size_t close = text.find(']', open);
    if (key == std::string::npos || open == std::string::npos || close == std::string::npos) {
        error = path + ": levels: the list cannot be found";
        return false;
    }
    std::string list = "[\n";
    for (int n = 1; n <= count; ++n) {
        // JSON allows no comma after the last entry. Paths are rebuilt from the numbers, so
        // existing level files must already follow LevelPath's naming.
        list += fmt::format("    \"{}\"{}\n", LevelPath(n), n < count ? "," : "");
    }
    list += "  ]";
    text.replace(open, close - open + 1, list);
    // The new text goes to a file beside the catalogue, and the block below closes it before the
    // rename puts it in place. A write error found there leaves the old catalogue untouched.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

}  // namespace

// Generates shapes one after another, tunes in parallel, then prints and writes in level order.
// Returns 2 for a bad range and 1 when content fails to load or a level or the catalogue fails.
int Author(const AssetFolder& assets, const AuthorArgs& args) {
    LevelDatabase db;
    DifficultyRule rule;
    if (!LoadContent(assets, db, rule)) {
        return 1;
    }
    const int existing = db.AmountOfLevels();
    // from may be at most one past the last level, so no gap arises: with 40 levels, 41 is
    // accepted and 42 is not.
    if (args.from < 1 || args.to < args.from || args.from > existing + 1) {
        std::fprintf(stderr, "--from/--to: levels %d to %d can be authored (new ones follow on from %d)\n", 1,
                     std::max(args.to, existing + 1), existing + 1);
        return 2;
    }
    // One random sequence serves all new shapes and is used up before any thread starts, so the
    // number of jobs cannot change them. A shape does depend on how many new levels come before it
    // in the same run.
    Random random(args.seed);
    for (int n = existing + 1; n <= args.to; ++n) {
        LevelData level = GenerateShape(n, rule.IsPeak(n), random);
        level.assetName = LevelPath(n);
        // A starting value only; the tuned number of kinds replaces it below.
        level.elementsPerLevel = std::max(1, level.SetsAmount() / 3);
        db.levels.push_back(std::move(level));
    }
    std::vector<Tuned> tuned(static_cast<std::size_t>(args.to - args.from + 1));
    {
        // The inner scope destroys the bar, which clears its line, before the results are printed.
        TerminalProgressBar bar("authoring", static_cast<int>(tuned.size()));
        std::mutex lock;
        int done = 0;
        // Levels tune independently: each works on its own copy of the catalogue.
        ParallelFor(static_cast<int>(tuned.size()), args.jobs, [&](int i) {
            LevelDatabase own = db;
            // Each task writes only its own slot, so this needs no lock. Slot 0 is level
            // args.from, whose zero-based index is one less.
            tuned[static_cast<std::size_t>(i)] = Tune(own, args.from - 1 + i, rule, args.runs);
            // Guards the counter and the bar, which have no locking of their own. It is taken
            // after tuning so that the slow part still runs in parallel.
            const std::lock_guard<std::mutex> guard(lock);
            bar.Set(++done);
        });
    }
    int failures = 0;
    for (std::size_t i = 0; i < tuned.size(); ++i) {
        const int index = args.from - 1 + static_cast<int>(i);
        LevelData& level = db.levels[static_cast<std::size_t>(index)];
        const Tuned& t = tuned[i];
        // A new level always counts as changed because it has no file yet. An existing one is
        // checked and rewritten only if its number of kinds moved.
        const bool changed = index >= existing || level.elementsPerLevel != t.kinds;
        level.elementsPerLevel = t.kinds;
        std::printf(
            "level %3d: %3d tiles, %d layers, %2d kinds, target %3.0f%%: greedy %3.0f%%, greedy+PU %3.0f%%, "
            "search %3.0f%%%s\n",
            index + 1, level.GetAmountOfFilledCells(), level.AmountOfLayers(), t.kinds,
            100 * (index == 0 ? std::max(rule.Target(1), rule.firstLevelGreedyMin) : rule.Target(index + 1)),
            100 * t.measure.greedy.WinRate(), 100 * t.measure.greedyPowerUps.WinRate(),
            100 * t.measure.search.WinRate(), changed ? "" : " (unchanged)");
        if (!changed) {
            continue;
        }
        std::string error;
        std::vector<std::string> problems;
        if (!LevelAssetLoader::ValidateLevel(level, level.assetName, error)) {
            problems.push_back(error);
        }
        // Runs even when validation has failed, so both sets of problems are printed together. A
        // level with any problem is not written.
        CheckPlayable(level, index, &db, level.assetName, problems);
        if (!problems.empty()) {
            for (const std::string& p : problems) {
                std::fprintf(stderr, "%s\n", p.c_str());
            }
            ++failures;
            continue;
        }
        std::ofstream out(assets.FullPath(level.assetName), std::ios::binary | std::ios::trunc);
        out << LevelAssetLoader::WriteLevel(level);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", level.assetName.c_str());
            ++failures;
        }
    }
    // Needed only when levels were added; the catalogue then runs from 1 to args.to.
    if (args.to > existing) {
        std::string error;
        if (!WriteCatalogueLevels(assets, args.to, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace simmer
