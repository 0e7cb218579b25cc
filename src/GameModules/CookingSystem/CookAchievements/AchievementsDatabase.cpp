/*
 * Turns the goal JSON into a goal list, a coin reward and a meal total. Load fetches the text and
 * hands it to LoadText, which fills a separate database and moves it over this one at the end, so
 * a failed load leaves the empty default and never a half-read ladder. The helpers judge one field
 * at a time and leave their output alone when they refuse it. A goal that fails a check is dropped
 * and later ones move up, so an index into the list counts accepted goals, not entries in the
 * file.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementsDatabase.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
using Json = nlohmann::json;

// Accepts a JSON integer from `min` to 2147483647. A number written as 5.0 is parsed as floating
// point and refused, and so is "5" in quotes.
bool WholeNumber(const Json& value, std::int64_t min, std::int32_t& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // The parser stores non-negative integers as unsigned, so the upper bound is tested before the
    // conversion to int64, where a value above 9223372036854775807 would turn negative.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    const auto v = value.get<std::int64_t>();
    if (v < min || v > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// An absent optional field succeeds and keeps `out`; a required one must be present and not empty.
// A wrong type fails either way: an adjustToken of 7 costs the goal, while leaving the token out
// does not.
bool Text(const Json& object, const char* name, std::string& out, bool required) {
    const auto it = object.find(name);
    if (it == object.end()) {
        return !required;
    }
    if (!it->is_string() || (required && it->get<std::string>().empty())) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}
}  // namespace

bool AchievementsDatabase::Load(const IAssets& assets, std::string& error) {
    const auto text = assets.ReadText(Path);
    if (!text) {
        *this = AchievementsDatabase();
        error = std::string(Path) + ": document is missing";
        return false;
    }
    return LoadText(*text, error);
}

bool AchievementsDatabase::LoadText(std::string_view text, std::string& error) {
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(Path) + ": " + field + " " + std::string(what);
        *this = AchievementsDatabase();
        return false;
    };
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        return fail("document", "is not valid JSON");
    }
    if (!doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    // One bad field leaves out its goal alone (or, for the reward, keeps the default), with a line.
    const auto skip = [](const std::string& field, std::string_view what, std::string_view fallback) {
        Log::Error(std::string(Path) + ": " + field + " " + std::string(what) + "; " + std::string(fallback));
    };
    AchievementsDatabase read;
    if (const auto it = doc.find("goldReward"); it != doc.end() && !WholeNumber(*it, 0, read.goldReward)) {
        read.goldReward = AchievementsDatabase().goldReward;
        skip("goldReward", "must be a whole number from 0 to 2147483647",
             "the default " + std::to_string(read.goldReward) + " stands");
    }
    const auto list = doc.find("list");
    if (list == doc.end()) {
        return fail("list", "is missing");
    }
    if (!list->is_array() || list->empty()) {
        return fail("list", "must be an array of at least one goal");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string where = "list[" + std::to_string(i) + "]";
        constexpr std::string_view Skipped = "the goal is skipped";
        if (!value.is_object()) {
            skip(where, "must be an object", Skipped);
            continue;
        }
        AchievementsData goal;
        if (!Text(value, "nameLabel", goal.nameLabel, true)) {
            skip(where + ".nameLabel", "must be a text that is not empty", Skipped);
            continue;
        }
        if (!Text(value, "icon", goal.icon, true)) {
            skip(where + ".icon", "must be a text that is not empty", Skipped);
            continue;
        }
        if (!Text(value, "adjustToken", goal.adjustToken, false)) {
            skip(where + ".adjustToken", "must be a text", Skipped);
            continue;
        }
        const auto cooks = value.find("requireCooks");
        if (cooks == value.end() || !WholeNumber(*cooks, 1, goal.requireCooks)) {
            skip(where + ".requireCooks", "must be a whole number from 1 to 2147483647", Skipped);
            continue;
        }
        // Added after the last check, so skipped goals do not count: goals of 5 and 10 meals with
        // a bad one between them give 15. The sum is 64-bit because two goals at the 32-bit
        // maximum would already overflow an int32.
        read.total += goal.requireCooks;
        read.list.push_back(std::move(goal));
    }
    if (read.list.empty()) {
        return fail("list", "holds no goal that could be read");
    }
    *this = std::move(read);
    return true;
}

}  // namespace simmer
