/*
 * Turns the calendar's JSON document into seven daily rewards. Load fetches the text and LoadText
 * does the rest: it refuses a document of the wrong shape, then reads each day on its own and
 * fills a bad one from a neighbouring good day. One good day is enough for success. When loading
 * fails, the reason is in error and the caller's setup is left as it was.
 */
#include "GameModules/DailyLogins/DailyLoginSetup.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// Names must match exactly, including case; for an unknown one the output is left unchanged.
bool TypeFromName(const std::string& name, DailyRewardType& out) {
    if (name == "Money") {
        out = DailyRewardType::Money;
    } else if (name == "Ingredient") {
        out = DailyRewardType::Ingredient;
    } else if (name == "Powerup") {
        out = DailyRewardType::Powerup;
    } else {
        return false;
    }
    return true;
}

// Compares against ToString, so the document uses the same names as the enum's text. A new
// power-up has to join this list, and the message in readDay that names the choices, before a
// document can use it.
bool PowerUpFromName(const std::string& name, PUType& out) {
    for (const PUType type : {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot}) {
        if (ToString(type) == name) {
            out = type;
            return true;
        }
    }
    return false;
}

}  // namespace

bool DailyLoginSetup::Load(const IAssets& assets, DailyLoginSetup& out, std::string& error) {
    const auto text = assets.ReadText(AssetPath);
    if (!text) {
        error = std::string(AssetPath) + ": document is missing";
        return false;
    }
    return LoadText(*text, AssetPath, out, error);
}

bool DailyLoginSetup::LoadText(std::string_view text, std::string_view fileName, DailyLoginSetup& out,
                               std::string& error) {
    // Always returns false, so a check can write its message and leave in a single return
    // statement.
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(fileName) + ": " + field + " " + std::string(what);
        return false;
    };
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested on the next line.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    const auto list = doc.find("rewards");
    if (list == doc.end() || !list->is_array()) {
        return fail("rewards", "must be a list");
    }
    if (static_cast<int>(list->size()) != DayCount) {
        return fail("rewards", "must hold one entry for each of the " + std::to_string(DayCount) + " days");
    }
    // A bad day is named in one line and gives the reward of the day before it (the first good
    // day's, for the days before that), so the calendar keeps its seven days.
    const auto readDay = [&](const Json& entry, const std::string& where, DailyReward& reward) {
        if (!entry.is_object()) {
            return fail(where, "must be an object");
        }
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string() || !TypeFromName(type->get<std::string>(), reward.type)) {
            return fail(where + ".type", "must be Money, Ingredient or Powerup");
        }
        const auto amount = entry.find("amount");
        // A number written as 5.0 or as text is refused. The range is checked in 64 bits first, so
        // the int read below can't be cut short.
        if (amount == entry.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 1 ||
            amount->get<std::int64_t>() > 1'000'000) {
            return fail(where + ".amount", "must be a whole number from 1 to 1000000");
        }
        reward.amount = amount->get<int>();
        // The icon is optional; left empty, DailyLoginModule::FillCells picks a picture.
        if (const auto icon = entry.find("icon"); icon != entry.end()) {
            if (!icon->is_string()) {
                return fail(where + ".icon", "must be a string");
            }
            reward.icon = icon->get<std::string>();
        }
        // The list is required for this type only and ignored for the others. Names are checked
        // for being non-empty text, not for being known ingredients.
        if (reward.type == DailyRewardType::Ingredient) {
            const auto names = entry.find("ingredients");
            if (names == entry.end() || !names->is_array() || names->empty()) {
                return fail(where + ".ingredients", "must list at least one ingredient");
            }
            for (const Json& name : *names) {
                if (!name.is_string() || name.get<std::string>().empty()) {
                    return fail(where + ".ingredients", "must hold ingredient names");
                }
                reward.ingredients.push_back(name.get<std::string>());
            }
        }
        if (reward.type == DailyRewardType::Powerup) {
            const auto name = entry.find("powerup");
            if (name == entry.end() || !name->is_string() ||
                !PowerUpFromName(name->get<std::string>(), reward.powerup)) {
                return fail(where + ".powerup", "must be Undo, Shuffle, Hint or ExtraSlot");
            }
        }
        return true;
    };
    // Each bad day leaves an empty slot here and one message in problems, in the same order, so
    // the repair loop can pair them by counting up.
    std::vector<std::optional<DailyReward>> days;
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < list->size(); ++i) {
        DailyReward reward;
        if (readDay((*list)[i], "rewards[" + std::to_string(i) + "]", reward)) {
            days.emplace_back(std::move(reward));
        } else {
            days.emplace_back();
            problems.push_back(error);
            // Keeps a day's message from staying in error when the load as a whole succeeds.
            error.clear();
        }
    }
    const auto firstGood = std::find_if(days.begin(), days.end(), [](const auto& day) { return day.has_value(); });
    // With no good day to borrow from the load fails, reporting the first day's problem.
    if (firstGood == days.end()) {
        error = problems.front();
        return false;
    }
    const auto first = static_cast<std::size_t>(firstGood - days.begin());
    DailyLoginSetup setup;
    // Points into days, which no longer changes, so the pointer stays valid. It starts at the
    // first good day to cover bad days ahead of it: if days 1, 2 and 5 are bad, days 1 and 2 give
    // day 3's reward and day 5 gives day 4's.
    const DailyReward* previous = &*days[first];
    std::size_t problem = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i]) {
            previous = &*days[i];
        } else {
            // Indexes count from 0 and the message from 1, so first = 2 is reported as day 3.
            Log::Error(problems[problem++] + "; the day gives the reward of " +
                       (i < first ? "day " + std::to_string(first + 1) : std::string("the day before")));
        }
        setup.rewards.push_back(*previous);
    }
    // Assigned last, so no earlier return leaves a half-filled setup with the caller.
    out = std::move(setup);
    return true;
}

}  // namespace simmer
