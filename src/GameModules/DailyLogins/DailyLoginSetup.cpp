/*
 * Turns the calendar's JSON text into a checked list of rewards. Load fetches the asset and passes
 * it to LoadText, which checks from the outside in: the document, the list and its length, then
 * each entry field by field. The first problem ends the load with false and one message in
 * `error`. `out` is written only after everything has passed, so a failed load leaves the caller's
 * setup as it was.
 */
#include "GameModules/DailyLogins/DailyLoginSetup.h"

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// The match is exact, including case, and an unknown name leaves `out` unchanged.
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

// Compares against ToString, so the accepted spelling follows that function. A new PUType must be
// added to this list to be accepted, and to the message in LoadText that names the choices.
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
    // Returns false so that a check can report and leave in one statement. A message reads like
    // "liveops/daily-login.json: rewards[2].amount must be a whole number from 1 to 1000000".
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(fileName) + ": " + field + " " + std::string(what);
        return false;
    };
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check catches.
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
    DailyLoginSetup setup;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "rewards[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return fail(where, "must be an object");
        }
        DailyReward reward;
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string() || !TypeFromName(type->get<std::string>(), reward.type)) {
            return fail(where + ".type", "must be Money, Ingredient or Powerup");
        }
        const auto amount = entry.find("amount");
        // The range is tested on the 64-bit value, before the narrowing to int below. An amount
        // written as 50.0 is a floating-point number to the parser and is refused.
        if (amount == entry.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 1 ||
            amount->get<std::int64_t>() > 1'000'000) {
            return fail(where + ".amount", "must be a whole number from 1 to 1000000");
        }
        reward.amount = amount->get<int>();
        // The icon is optional; when it is left empty, DailyLoginModule::FillCells chooses a
        // picture.
        if (const auto icon = entry.find("icon"); icon != entry.end()) {
            if (!icon->is_string()) {
                return fail(where + ".icon", "must be a string");
            }
            reward.icon = icon->get<std::string>();
        }
        // The list is read for this type only and ignored on other entries. Names are not looked
        // up in the ingredients database here, so a misspelt one still loads.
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
        setup.rewards.push_back(std::move(reward));
    }
    out = std::move(setup);
    return true;
}

}  // namespace simmer
