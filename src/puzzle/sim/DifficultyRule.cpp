/*
 * Reads the difficulty rule from JSON, computes the win rate aimed for at a level and compares
 * measured levels with the rule. Load fetches the text and Parse turns it into a rule, keeping the
 * default for each absent field and stopping at the first bad one. CheckRule then works on
 * finished measurements in two passes: first the minimum rates of each level alone, then the
 * curve, where a peak is compared with its neighbours. Target is separate from these checks, which
 * use the minimums and margins instead.
 */
#include "puzzle/sim/DifficultyRule.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {

using nlohmann::json;

// Reads one optional field, choosing the check by the type of the default. Real fields accept any
// JSON number, so 1 works as well as 1.0. Whole fields reject 1.0, and their upper limit of
// 1000000000 fits a 32-bit int, so the final conversion cannot overflow.
template <class T>
bool Read(const json& doc, const char* field, T& out, std::string_view file, std::string& error) {
    if (!doc.contains(field)) {
        return true;  // the default stands
    }
    const json& v = doc[field];
    if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) {
            error = fmt::format("{}: {}: must be a number", file, field);
            return false;
        }
    } else {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
            error = fmt::format("{}: {}: must be a whole number from 0 to 1000000000", file, field);
            return false;
        }
    }
    out = v.get<T>();
    return true;
}

bool ReadRate(const json& doc, const char* field, double& out, std::string_view file, std::string& error) {
    if (!Read(doc, field, out, file, error)) {
        return false;
    }
    // This also covers a default that was left standing, because the range is tested on the
    // resulting value. Both 0 and 1 are accepted.
    if (out < 0.0 || out > 1.0) {
        error = fmt::format("{}: {}: must lie between 0 and 1", file, field);
        return false;
    }
    return true;
}

}  // namespace

bool DifficultyRule::Load(const IAssets& assets, DifficultyRule& out, std::string& error) {
    const std::optional<std::string> text = assets.ReadText(Path);
    if (!text) {
        error = fmt::format("{}: (document): cannot be read", Path);
        return false;
    }
    return Parse(*text, Path, out, error);
}

bool DifficultyRule::Parse(std::string_view text, std::string_view file, DifficultyRule& out, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it ends in the same error as a valid array or number.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = fmt::format("{}: (document): is not a JSON object", file);
        return false;
    }
    // Fields are read into a local rule and copied out only at the end, so a failed parse leaves
    // the caller's rule as it was.
    DifficultyRule r;
    // The seed is read through a signed variable that starts at the default, so a file without one
    // keeps it.
    long long seed = static_cast<long long>(r.seed);
    bool ok =
        Read(doc, "runs", r.runs, file, error) && Read(doc, "seed", seed, file, error) &&
        ReadRate(doc, "searchWithoutPowerUpsMin", r.searchWithoutPowerUpsMin, file, error) &&
        ReadRate(doc, "greedyWithPowerUpsMin", r.greedyWithPowerUpsMin, file, error) &&
        Read(doc, "gentleLevels", r.gentleLevels, file, error) &&
        ReadRate(doc, "gentleGreedyMin", r.gentleGreedyMin, file, error) &&
        ReadRate(doc, "firstLevelGreedyMin", r.firstLevelGreedyMin, file, error) &&
        Read(doc, "peakEvery", r.peakEvery, file, error) && ReadRate(doc, "peakMargin", r.peakMargin, file, error) &&
        ReadRate(doc, "reliefMargin", r.reliefMargin, file, error) &&
        ReadRate(doc, "targetStart", r.targetStart, file, error) &&
        ReadRate(doc, "targetEnd", r.targetEnd, file, error) && Read(doc, "targetSpan", r.targetSpan, file, error) &&
        ReadRate(doc, "sawAmplitude", r.sawAmplitude, file, error) &&
        ReadRate(doc, "peakDrop", r.peakDrop, file, error);
    if (!ok) {
        return false;
    }
    r.seed = static_cast<std::uint64_t>(seed);
    if (doc.contains("powerUps")) {
        const json& p = doc["powerUps"];
        if (!p.is_object()) {
            error = fmt::format("{}: powerUps: must be an object of amounts by power-up name", file);
            return false;
        }
        // A name's position here is its index into the amounts, so the order must follow the
        // SimPowerUp values. Unknown names are errors, which keeps a misspelt one from silently
        // leaving its default in force.
        static constexpr std::array<const char*, SimPowerUpCount> Names{"Undo", "Shuffle", "Hint", "ExtraSlot"};
        for (auto it = p.begin(); it != p.end(); ++it) {
            const auto name = std::find(Names.begin(), Names.end(), it.key());
            if (name == Names.end()) {
                error =
                    fmt::format("{}: powerUps.{}: is not a power-up (Undo, Shuffle, Hint, ExtraSlot)", file, it.key());
                return false;
            }
            if (!Read(p, it.key().c_str(), r.powerUps[static_cast<std::size_t>(name - Names.begin())], file, error)) {
                return false;
            }
        }
    }
    // The general reader lets 0 through, so the stricter minimum for runs needs its own test.
    if (r.runs < 1) {
        error = fmt::format("{}: runs: must be at least 1", file);
        return false;
    }
    out = r;
    return true;
}

double DifficultyRule::Target(int n) const {
    // t goes from 0 at level 1 to 1 at targetSpan and stays there for later levels. The max keeps
    // the divisor at 1 or more when the span is 0 or 1.
    const double t = std::clamp(static_cast<double>(n - 1) / std::max(1, targetSpan - 1), 0.0, 1.0);
    double target = targetStart + (targetEnd - targetStart) * t;
    // Early levels are held 0.04 above their required minimum. With the defaults, level 5 would
    // come to about 0.937 and is raised to 0.94. A peak among them, such as level 10, skips this
    // floor.
    if (n <= gentleLevels && !IsPeak(n)) {
        target = std::max(target, gentleGreedyMin + 0.04);
    }
    // With the defaults, level 20 starts from about 0.886 and drops by 0.25 to 0.636. Level 11
    // starts from about 0.916 and, being odd, rises by 0.06 to 0.976. Gentle levels that are not
    // peaks get neither change.
    if (IsPeak(n)) {
        target -= peakDrop;
    } else if (n > gentleLevels) {
        target += (n % 2 == 1) ? sawAmplitude : -sawAmplitude;
    }
    return std::clamp(target, 0.02, 1.0);
}

std::vector<std::string> CheckRule(const DifficultyRule& rule, const std::vector<LevelMeasure>& levels) {
    std::vector<std::string> broken;
    for (const LevelMeasure& m : levels) {
        if (m.search.WinRate() < rule.searchWithoutPowerUpsMin) {
            broken.push_back(fmt::format("level {}: the search bot without power-ups wins {:.0f}%, below {:.0f}%",
                                         m.number, 100 * m.search.WinRate(), 100 * rule.searchWithoutPowerUpsMin));
        }
        if (m.greedyPowerUps.WinRate() < rule.greedyWithPowerUpsMin) {
            broken.push_back(fmt::format("level {}: the greedy bot with power-ups wins {:.0f}%, below {:.0f}%",
                                         m.number, 100 * m.greedyPowerUps.WinRate(), 100 * rule.greedyWithPowerUpsMin));
        }
        // The minimums are independent, so one level can add several lines. A peak inside the
        // gentle range must pass this test with power-ups and the curve test below without them.
        if (m.number <= rule.gentleLevels && m.greedyPowerUps.WinRate() < rule.gentleGreedyMin) {
            broken.push_back(
                fmt::format("level {}: an early level, the greedy bot with power-ups wins {:.0f}%, below {:.0f}%",
                            m.number, 100 * m.greedyPowerUps.WinRate(), 100 * rule.gentleGreedyMin));
        }
        if (m.number == 1 && m.greedy.WinRate() < rule.firstLevelGreedyMin) {
            broken.push_back(fmt::format("level 1: the greedy bot wins {:.0f}%, below {:.0f}%",
                                         100 * m.greedy.WinRate(), 100 * rule.firstLevelGreedyMin));
        }
    }
    // The curve: peaks against the levels since the last one, relief right after.
    auto find = [&](int number) -> const LevelMeasure* {
        for (const LevelMeasure& m : levels) {
            if (m.number == number) {
                return &m;
            }
        }
        return nullptr;
    };
    for (const LevelMeasure& m : levels) {
        if (!rule.IsPeak(m.number)) {
            continue;
        }
        double sum = 0.0;
        int count = 0;
        // For a peak at 20 with peakEvery 10 this visits levels 11 to 19, leaving out the previous
        // peak. Levels that were not measured are skipped, and if none is found the peak is not
        // compared at all.
        for (int n = m.number - rule.peakEvery + 1; n < m.number; ++n) {
            if (const LevelMeasure* o = find(n)) {
                sum += o->greedy.WinRate();
                ++count;
            }
        }
        // With a mean of 0.80 and a margin of 0.10, a peak won at 0.75 is reported and one at 0.65
        // passes.
        if (count > 0 && m.greedy.WinRate() > sum / count - rule.peakMargin) {
            broken.push_back(fmt::format(
                "level {}: a peak, but the greedy bot wins {:.0f}%, not {:.0f} points below the {:.0f}% of the "
                "levels before it",
                m.number, 100 * m.greedy.WinRate(), 100 * rule.peakMargin, 100 * sum / count));
        }
        // Relief is measured from the peak's own rate: after a peak at 0.60 with a margin of 0.10,
        // the next level needs about 0.70. A peak that is the last measured level has nothing to
        // compare.
        if (const LevelMeasure* next = find(m.number + 1)) {
            if (next->greedy.WinRate() < m.greedy.WinRate() + rule.reliefMargin) {
                broken.push_back(fmt::format(
                    "level {}: after the peak it should be easier by {:.0f} points, the greedy bot wins {:.0f}% "
                    "against {:.0f}%",
                    next->number, 100 * rule.reliefMargin, 100 * next->greedy.WinRate(), 100 * m.greedy.WinRate()));
            }
        }
    }
    return broken;
}

}  // namespace simmer
