/*
 * Reads the league settings from JSON and answers questions about them: curve values, the league
 * for a count, the next refresh day. Load fetches the text and LoadText checks it field by field
 * into a local object, which replaces the caller's only when the whole document passes. Some bad
 * entries are logged and skipped, while a missing or too short list fails with an error text. The
 * query methods rely on what loading ensures, such as curve keys in time order and at least one
 * league.
 */
#include "GameModules/Leaderboards/LeaderboardSO.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// The order must match DayField and DateTime's numbering, 0 = Sunday, because LoadText turns a
// name's position here into a day index.
constexpr std::array<std::string_view, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};

// Does not check its index: callers must pass 0 to 6.
bool* DayField(SelectedDays& days, int dayOfWeek) {
    std::array<bool*, 7> fields = {&days.Sunday,   &days.Monday, &days.Tuesday, &days.Wednesday,
                                   &days.Thursday, &days.Friday, &days.Saturday};
    return fields[static_cast<std::size_t>(dayOfWeek)];
}

// Stricter than the other lists: one bad value fails it all, since a skipped amount would shift
// the later ones to the wrong place. Values read before the bad one stay in `out`, which LoadText
// then discards with its local object.
bool ReadInts(const Json& doc, const char* key, std::size_t atLeast, std::vector<int>& out) {
    const auto list = doc.find(key);
    if (list == doc.end() || !list->is_array() || list->size() < atLeast) {
        return false;
    }
    for (const Json& value : *list) {
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1'000'000) {
            return false;
        }
        out.push_back(value.get<int>());
    }
    return true;
}

}  // namespace

bool SelectedDays::IsSelected(int dayOfWeek) const {
    if (dayOfWeek < 0 || dayOfWeek > 6) {
        return false;
    }
    // DayField hands out writable pointers, so a const object needs a copy.
    SelectedDays copy = *this;
    return *DayField(copy, dayOfWeek);
}

bool SelectedDays::Any() const {
    return Monday || Tuesday || Wednesday || Thursday || Friday || Saturday || Sunday;
}

// With keys [0, 1.0] and [1, 0.1], time 0.5 gives 1.0 + (0.1 - 1.0) * 0.5 = 0.55. Keys must be in
// time order, as the search stops at the first key not before `time`.
float LeaderboardSO::Curve(float time) const {
    if (aiTableCurve.empty()) {
        return 0.0f;
    }
    if (time <= aiTableCurve.front().first) {
        return aiTableCurve.front().second;
    }
    for (std::size_t i = 1; i < aiTableCurve.size(); ++i) {
        const auto& [t1, v1] = aiTableCurve[i];
        if (time <= t1) {
            const auto& [t0, v0] = aiTableCurve[i - 1];
            const float span = t1 - t0;
            // Two keys may share a time and so form a step; the check keeps a zero span out of the
            // division.
            return span <= 0.0f ? v1 : v0 + (v1 - v0) * (time - t0) / span;
        }
    }
    return aiTableCurve.back().second;
}

// Needs at least one league, as back() on an empty list is undefined. With three leagues, 0 gives
// the first, 2 and above the third, and a negative count the first.
const LeagueRank& LeaderboardSO::RankFor(int completeLeagues) const {
    const std::size_t index = static_cast<std::size_t>(std::max(completeLeagues, 0));
    return index < ranks.size() ? ranks[index] : ranks.back();
}

std::optional<DateTime> LeaderboardSO::NextRefreshAfter(const DateTime& moment) const {
    const DateTime midnight = moment.Date();
    // Starts at 1, so the moment's own day never counts: on a Monday with only Monday selected,
    // the answer is the Monday a week later. Seven steps reach each weekday once.
    for (int days = 1; days <= 7; ++days) {
        const DateTime day = midnight.AddTicks(days * DateTime::TicksPerDay);
        if (refreshEvery.IsSelected(day.DayOfWeek())) {
            return day;
        }
    }
    return std::nullopt;
}

bool LeaderboardSO::Load(const IAssets& assets, LeaderboardSO& out, std::string& error) {
    const auto text = assets.ReadText(AssetPath);
    if (!text) {
        error = std::string(AssetPath) + ": document is missing";
        return false;
    }
    return LoadText(*text, AssetPath, out, error);
}

bool LeaderboardSO::LoadText(std::string_view text, std::string_view fileName, LeaderboardSO& out, std::string& error) {
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(fileName) + ": " + field + " " + std::string(what);
        return false;
    };
    // The last argument turns exceptions off: broken text comes back as a discarded value, tested
    // next.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    // A bad entry is named in one line and left out (a bad optional field keeps its default); a
    // list left too short fails the board.
    const auto skip = [&](const std::string& field, std::string_view what, std::string_view fallback) {
        Log::Error(std::string(fileName) + ": " + field + " " + std::string(what) + "; " + std::string(fallback));
    };
    // Curve keys are scores and times: far inside a float, never infinite.
    const auto finite = [](const Json& value) {
        // The type test comes first because get<double>() throws on a value such as a string.
        return value.is_number() && std::isfinite(value.get<double>()) && std::abs(value.get<double>()) <= 1e9;
    };
    // Filled locally so that a failure leaves `out` as it was.
    LeaderboardSO so;
    const auto curve = doc.find("aiTableCurve");
    if (curve == doc.end() || !curve->is_array() || curve->empty()) {
        return fail("aiTableCurve", "must list [time, value] keys");
    }
    for (std::size_t i = 0; i < curve->size(); ++i) {
        const Json& key = (*curve)[i];
        const std::string where = "aiTableCurve[" + std::to_string(i) + "]";
        if (!key.is_array() || key.size() != 2 || !finite(key[0]) || !finite(key[1])) {
            skip(where, "must be a [time, value] key of numbers", "the key is skipped");
            continue;
        }
        const auto time = static_cast<float>(key[0].get<double>());
        // Keeps the time order Curve depends on: of times 0, 0.5, 0.3, 1, the 0.3 is dropped.
        // Equal times are kept.
        if (!so.aiTableCurve.empty() && time < so.aiTableCurve.back().first) {
            skip(where, "is before the key ahead of it", "the key is skipped");
            continue;
        }
        so.aiTableCurve.emplace_back(time, static_cast<float>(key[1].get<double>()));
    }
    if (so.aiTableCurve.empty()) {
        return fail("aiTableCurve", "holds no key that could be read");
    }
    const auto days = doc.find("refreshEvery");
    // An empty list passes; NextRefreshAfter then finds no day.
    if (days == doc.end() || !days->is_array()) {
        return fail("refreshEvery", "must list weekday names");
    }
    for (std::size_t i = 0; i < days->size(); ++i) {
        const Json& day = (*days)[i];
        // A value that is not a string is treated like an unknown name, so one test below handles
        // both.
        const auto at = day.is_string() ? std::find(WeekdayNames.begin(), WeekdayNames.end(), day.get<std::string>())
                                        : WeekdayNames.end();
        if (at == WeekdayNames.end()) {
            skip("refreshEvery[" + std::to_string(i) + "]", "must be a weekday name, Monday to Sunday",
                 "the day is skipped");
            continue;
        }
        *DayField(so.refreshEvery, static_cast<int>(at - WeekdayNames.begin())) = true;
    }
    const auto ranks = doc.find("ranks");
    if (ranks == doc.end() || !ranks->is_array() || ranks->empty()) {
        return fail("ranks", "must list at least one league");
    }
    // The upper bound lets the later get<int>() calls convert without loss.
    const auto wholeNumber = [](const Json& value) {
        return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
               value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    };
    for (std::size_t i = 0; i < ranks->size(); ++i) {
        const Json& entry = (*ranks)[i];
        const std::string where = "ranks[" + std::to_string(i) + "]";
        // contains() must come before the lookup, because operator[] on a const object is
        // undefined for a missing key.
        if (!entry.is_object() || !entry.contains("leagueName") || !entry["leagueName"].is_string()) {
            skip(where + ".leagueName", "must be a string", "the league is skipped");
            continue;
        }
        if (!entry.contains("topScore") || !wholeNumber(entry["topScore"])) {
            skip(where + ".topScore", "must be a whole number from 0 to 2147483647", "the league is skipped");
            continue;
        }
        LeagueRank rank;
        rank.leagueName = entry["leagueName"].get<std::string>();
        rank.topScore = entry["topScore"].get<int>();
        // A missing optional field keeps its default silently; only one of the wrong type is
        // logged.
        if (const auto it = entry.find("levelRequire"); it != entry.end()) {
            if (wholeNumber(*it)) {
                rank.levelRequire = it->get<int>();
            } else {
                skip(where + ".levelRequire", "must be a whole number from 0 to 2147483647", "no level is required");
            }
        }
        if (const auto it = entry.find("icon"); it != entry.end()) {
            if (it->is_string()) {
                rank.icon = it->get<std::string>();
            } else {
                skip(where + ".icon", "must be a string", "the league shows no icon");
            }
        }
        so.ranks.push_back(std::move(rank));
    }
    if (so.ranks.empty()) {
        return fail("ranks", "holds no league that could be read");
    }
    // Leagues count down to 1 from the first one read.
    for (std::size_t i = 0; i < so.ranks.size(); ++i) {
        // Numbered after the skips, so there are no gaps: three leagues read get 3, 2, 1.
        so.ranks[i].leagueNumber = static_cast<int>(so.ranks.size() - i);
    }
    // Seven places have six steps between them, hence BoardSize - 1.
    if (!ReadInts(doc, "goldPerStepInBoard", BoardSize - 1, so.goldPerStepInBoard)) {
        return fail("goldPerStepInBoard", "must list at least 6 coin amounts from 0 to 1000000");
    }
    if (!ReadInts(doc, "goldForWinning", 3, so.goldForWinning)) {
        return fail("goldForWinning", "must list at least 3 coin amounts from 0 to 1000000");
    }
    const auto names = doc.find("fakeNames");
    if (names == doc.end() || !names->is_array() || names->size() < BoardSize - 1) {
        return fail("fakeNames", "must list at least 6 names");
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        const Json& name = (*names)[i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            skip("fakeNames[" + std::to_string(i) + "]", "must be a name", "the name is skipped");
            continue;
        }
        so.fakeNames.push_back(name.get<std::string>());
    }
    // Counted again because the first test included entries since skipped: seven names with two
    // empty ones leave five, which is too few.
    if (so.fakeNames.size() < BoardSize - 1) {
        return fail("fakeNames", "must list at least 6 names");
    }
    out = std::move(so);
    return true;
}

}  // namespace simmer
