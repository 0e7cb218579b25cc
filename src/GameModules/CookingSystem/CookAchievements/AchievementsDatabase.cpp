/*
 * Turns the goal document into the in-memory ladder, accepting it whole or not at all. Load
 * fetches the text and hands it to LoadText, which checks the fields goal by goal and collects
 * them in a separate database that replaces this one only at the end. A failure empties the
 * database and names the offending field in the error, so goals from an earlier load do not
 * survive a failed one.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementsDatabase.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {
using Json = nlohmann::json;

// Integers only: 5 passes, while 5.0 is a floating-point number to the parser and fails. On
// failure `out` keeps its value.
bool WholeNumber(const Json& value, std::int64_t min, std::int32_t& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // The parser stores non-negative integers as unsigned, so the upper limit is tested before the
    // signed read, which cannot hold the largest of them.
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

// An absent optional text succeeds and leaves `out` alone. A present optional text may be empty; a
// required one may not.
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
    // With exceptions switched off, bad syntax comes back as a discarded value instead of being
    // thrown.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        return fail("document", "is not valid JSON");
    }
    if (!doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    AchievementsDatabase read;
    // An absent reward is no error and keeps the default of 100.
    if (const auto it = doc.find("goldReward"); it != doc.end() && !WholeNumber(*it, 0, read.goldReward)) {
        return fail("goldReward", "must be a whole number from 0 to 2147483647");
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
        if (!value.is_object()) {
            return fail(where, "must be an object");
        }
        AchievementsData goal;
        if (!Text(value, "nameLabel", goal.nameLabel, true)) {
            return fail(where + ".nameLabel", "must be a text that is not empty");
        }
        if (!Text(value, "icon", goal.icon, true)) {
            return fail(where + ".icon", "must be a text that is not empty");
        }
        if (!Text(value, "adjustToken", goal.adjustToken, false)) {
            return fail(where + ".adjustToken", "must be a text");
        }
        const auto cooks = value.find("requireCooks");
        if (cooks == value.end() || !WholeNumber(*cooks, 1, goal.requireCooks)) {
            return fail(where + ".requireCooks", "must be a whole number from 1 to 2147483647");
        }
        // Summed in 64 bits: two goals of 2147483647 meals already make 4294967294, too much for
        // 32.
        read.total += goal.requireCooks;
        read.list.push_back(std::move(goal));
    }
    *this = std::move(read);
    return true;
}

}  // namespace simmer
