/*
 * Reads the league settings from JSON and answers the questions the board asks of them: curve
 * values, the current league and the next refresh day. Load fetches the text and LoadText checks
 * it field by field, stopping at the first error. The lookups lean on those checks, for instance
 * that ranks is not empty and that curve keys are in time order.
 */
#include "GameModules/Leaderboards/LeaderboardSO.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// A name's index is its day number, 0 for Sunday, and must match the field order in DayField. The
// comparison is case-sensitive.
constexpr std::array<std::string_view, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};

// Does no range check: the caller must pass 0 to 6.
bool* DayField(SelectedDays& days, int dayOfWeek) {
    std::array<bool*, 7> fields = {&days.Sunday,   &days.Monday, &days.Tuesday, &days.Wednesday,
                                   &days.Thursday, &days.Friday, &days.Saturday};
    return fields[static_cast<std::size_t>(dayOfWeek)];
}

// Values are appended as they are read, so a failure can leave `out` partly filled; LoadText then
// drops the whole object.
bool ReadInts(const Json& doc, const char* key, std::size_t atLeast, std::vector<int>& out) {
    const auto list = doc.find(key);
    if (list == doc.end() || !list->is_array() || list->size() < atLeast) {
        return false;
    }
    for (const Json& value : *list) {
        // Read as 64 bits before narrowing, so 5000000000 is refused instead of wrapping into a
        // plausible int.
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
    // DayField needs a non-const object, so this const method looks into a copy.
    SelectedDays copy = *this;
    return *DayField(copy, dayOfWeek);
}

bool SelectedDays::Any() const {
    return Monday || Tuesday || Wednesday || Thursday || Friday || Saturday || Sunday;
}

// Finds the first key at or after `time` and blends from the key before it. An empty curve gives
// 0.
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
            // Here t0 < time <= t1. Between (0, 1.0) and (1, 0.1), time 0.5 gives 1.0 - 0.9 x 0.5
            // = 0.55.
            return span <= 0.0f ? v1 : v0 + (v1 - v0) * (time - t0) / span;
        }
    }
    return aiTableCurve.back().second;
}

// A negative count is treated as 0. With three leagues, counts 0, 1 and 2 pick entries 0, 1 and 2,
// and 7 still picks entry 2. The list must not be empty.
const LeagueRank& LeaderboardSO::RankFor(int completeLeagues) const {
    const std::size_t index = static_cast<std::size_t>(std::max(completeLeagues, 0));
    return index < ranks.size() ? ranks[index] : ranks.back();
}

std::optional<DateTime> LeaderboardSO::NextRefreshAfter(const DateTime& moment) const {
    const DateTime midnight = moment.Date();
    // Starting at 1 leaves out the current day, and going up to 7 reaches the same weekday again.
    // With only Monday selected, a Wednesday finds Monday after 5 days, and a Monday finds the
    // next one after 7.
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

// Collects everything in a local object and moves it to `out` at the very end, so a failed load
// leaves `out` untouched and `error` naming the file and field.
bool LeaderboardSO::LoadText(std::string_view text, std::string_view fileName, LeaderboardSO& out, std::string& error) {
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(fileName) + ": " + field + " " + std::string(what);
        return false;
    };
    // The last argument turns off parse exceptions; malformed text comes back as a discarded value
    // instead.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    LeaderboardSO so;
    const auto curve = doc.find("aiTableCurve");
    if (curve == doc.end() || !curve->is_array() || curve->empty()) {
        return fail("aiTableCurve", "must list [time, value] keys");
    }
    for (const Json& key : *curve) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            return fail("aiTableCurve", "must list [time, value] keys");
        }
        const float time = key[0].get<float>();
        // Equal times are allowed and make a step: Curve returns the first key's value at that
        // time and continues from the last one after it.
        if (!so.aiTableCurve.empty() && time < so.aiTableCurve.back().first) {
            return fail("aiTableCurve", "keys must be in time order");
        }
        so.aiTableCurve.emplace_back(time, key[1].get<float>());
    }
    const auto days = doc.find("refreshEvery");
    if (days == doc.end() || !days->is_array()) {
        return fail("refreshEvery", "must list weekday names");
    }
    // An empty list passes, leaving no weekday selected, and NextRefreshAfter then returns
    // nothing.
    for (const Json& day : *days) {
        // An entry that is not a string takes the same end marker as an unknown name, so one check
        // refuses both.
        const auto at = day.is_string() ? std::find(WeekdayNames.begin(), WeekdayNames.end(), day.get<std::string>())
                                        : WeekdayNames.end();
        if (at == WeekdayNames.end()) {
            return fail("refreshEvery", "must list weekday names, Monday to Sunday");
        }
        *DayField(so.refreshEvery, static_cast<int>(at - WeekdayNames.begin())) = true;
    }
    const auto ranks = doc.find("ranks");
    if (ranks == doc.end() || !ranks->is_array() || ranks->empty()) {
        return fail("ranks", "must list at least one league");
    }
    for (std::size_t i = 0; i < ranks->size(); ++i) {
        const Json& entry = (*ranks)[i];
        const std::string where = "ranks[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("leagueName") || !entry["leagueName"].is_string()) {
            return fail(where + ".leagueName", "must be a string");
        }
        if (!entry.contains("topScore") || !entry["topScore"].is_number_integer() || entry["topScore"].get<int>() < 0) {
            return fail(where + ".topScore", "must be a whole number from 0");
        }
        LeagueRank rank;
        rank.leagueName = entry["leagueName"].get<std::string>();
        rank.topScore = entry["topScore"].get<int>();
        rank.levelRequire = entry.value("levelRequire", 0);
        rank.icon = entry.value("icon", std::string());
        // With three leagues the entries are numbered 3, 2 and 1.
        rank.leagueNumber = static_cast<int>(ranks->size() - i);
        so.ranks.push_back(std::move(rank));
    }
    // Seven places have six steps between them, hence the minimum; longer lists are kept whole.
    if (!ReadInts(doc, "goldPerStepInBoard", BoardSize - 1, so.goldPerStepInBoard)) {
        return fail("goldPerStepInBoard", "must list at least 6 coin amounts from 0 to 1000000");
    }
    if (!ReadInts(doc, "goldForWinning", 3, so.goldForWinning)) {
        return fail("goldForWinning", "must list at least 3 coin amounts from 0 to 1000000");
    }
    const auto names = doc.find("fakeNames");
    // CreateAI draws one name per opponent, so fewer than six would leave the board short.
    if (names == doc.end() || !names->is_array() || names->size() < BoardSize - 1) {
        return fail("fakeNames", "must list at least 6 names");
    }
    for (const Json& name : *names) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            return fail("fakeNames", "must hold names");
        }
        so.fakeNames.push_back(name.get<std::string>());
    }
    out = std::move(so);
    return true;
}

}  // namespace simmer
