/*
 * Turns the authored JSON of the pass into a BattlePassSO, checking fields on the way. Load
 * fetches the text and LoadText parses it; a Reader shared by the whole parse checks types and
 * ranges and writes the messages. Faults come in two grades: a broken document, a bad
 * maxLevelPaid, or a list whose length must match it ends the load with false and an error, while
 * other bad fields are logged through Skip and replaced by a fallback. The result is built in a
 * local object and moved out at the end, so a failed load leaves the caller's object as it was.
 */
#include "GameModules/BattlePass/BattlePassSO.h"

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// Reads fields of one authored object; the first problem names the file and the field.
class Reader {
public:
    Reader(std::string_view fileName, std::string& error) : _file(fileName), _error(error) {}

    // Builds the path shown in messages: "tiers[3]" and "skipReward" give tiers[3].skipReward, and
    // an empty where, used for top-level fields, gives the key alone.
    static std::string Field(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

    // Returns false every time, so a caller can report and fail in one return statement. It
    // replaces an earlier message, so a caller that carries on calls Skip before the next read.
    bool Fail(const std::string& field, std::string_view what) {
        _error = std::string(_file) + ": " + field + " " + std::string(what);
        return false;
    }

    // After a failed read of one entry or field: one line, and the load goes on with `fallback`.
    void Skip(std::string_view fallback) {
        Log::Error(_error + "; " + std::string(fallback));
        _error.clear();
    }

    // A whole number in [min, max]; a missing optional field keeps `out`.
    bool Int(const Json& object, const char* key, const std::string& where, int& out, int min, int max,
             bool required = false) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return !required || Fail(Field(where, key), "is missing");
        }
        // Compared in 64 bits before narrowing to int, so an oversized number is refused, not cut.
        // 5.0 is refused too, as it parses as a float, and so is null, which counts as a wrong
        // type rather than a missing field.
        if (!it->is_number_integer() || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max) {
            return Fail(Field(where, key),
                        "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        }
        out = it->get<int>();
        return true;
    }

    bool Bool(const Json& object, const char* key, const std::string& where, bool& out) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(Field(where, key), "must be true or false");
        }
        out = it->get<bool>();
        return true;
    }

    bool String(const Json& object, const char* key, const std::string& where, std::string& out,
                bool required = false) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return !required || Fail(Field(where, key), "is missing");
        }
        if (!it->is_string()) {
            return Fail(Field(where, key), "must be a string");
        }
        out = it->get<std::string>();
        return true;
    }

    bool PowerUp(const Json& object, const std::string& where, PUType& out) {
        std::string name;
        if (!String(object, "powerup", where, name, true)) {
            return false;
        }
        if (!PowerUpTypeFromName(name, out)) {
            return Fail(where + ".powerup", "must be Undo, Shuffle, Hint or ExtraSlot");
        }
        return true;
    }

    bool Type(const Json& object, const std::string& where, BattlePassRewardType& out) {
        std::string name;
        if (!String(object, "type", where, name, true)) {
            return false;
        }
        if (!BattlePassRewardTypeFromName(name, out)) {
            return Fail(where + ".type", "must be None, Coins, Money, Powerup or Unlimited_Lives");
        }
        return true;
    }

    // Fills a local reward and copies it to out only when every part was read. Coins without an
    // amount, for example, fail at the amount and leave out untouched, so the caller's slot keeps
    // its default.
    bool Reward(const Json& object, const std::string& where, BattlePassReward& out) {
        if (!object.is_object()) {
            return Fail(where, "must be an object");
        }
        BattlePassReward reward;
        if (!Type(object, where, reward.type)) {
            return false;
        }
        // None needs no amount; one given in the file is not read and the reward keeps 0. For
        // lives the cap of 168 hours is 604,800 seconds, while a float holds whole numbers exactly
        // up to 16,777,216.
        if (reward.type != BattlePassRewardType::None) {
            // Lives come in hours; a week at most keeps the seconds far inside a float's range.
            const int max = reward.type == BattlePassRewardType::Unlimited_Lives ? 168 : 1'000'000;
            if (!Int(object, "amount", where, reward.amount, 1, max, true)) {
                return false;
            }
        }
        if (reward.type == BattlePassRewardType::Powerup && !PowerUp(object, where, reward.powerupType)) {
            return false;
        }
        out = reward;
        return true;
    }

private:
    std::string_view _file;
    std::string& _error;
};

// Writes into token as it goes, so after false the token may be half filled and has to be thrown
// away; the caller makes a fresh one for each entry. The chained reads stop at the first bad
// field, which is the one the message names.
bool ReadBooster(Reader& r, const Json& entry, const std::string& where, XPBoosterToken& token) {
    if (!entry.is_object()) {
        return r.Fail(where, "must be an object");
    }
    if (!r.String(entry, "tokenName", where, token.tokenName, true) ||
        !r.Int(entry, "xpMultiplier", where, token.xpMultiplier, 2, 10, true) ||
        !r.Int(entry, "boostHours", where, token.boostHours, 0, 72) ||
        !r.Int(entry, "boostMinutes", where, token.boostMinutes, 0, 59) ||
        !r.String(entry, "tokenIcon", where, token.tokenIcon)) {
        return false;
    }
    // Either part may be 0 on its own, as in 0 hours and 30 minutes, but not both.
    if (token.boostHours == 0 && token.boostMinutes == 0) {
        return r.Fail(where, "must boost for at least one minute");
    }
    const auto cost = entry.find("tokenCost");
    if (cost == entry.end() || !cost->is_object()) {
        return r.Fail(where + ".tokenCost", "must be an object");
    }
    const std::string costWhere = where + ".tokenCost";
    if (!r.String(*cost, "name", costWhere, token.tokenCost.name, true) ||
        !r.Int(*cost, "amount", costWhere, token.tokenCost.amount, 0, 1'000'000, true) ||
        !r.String(*cost, "icon", costWhere, token.tokenCost.icon)) {
        return false;
    }
    if (token.tokenCost.name == "Coins") {
        token.tokenCost.currency = CurrencyType::Coins;
    } else if (token.tokenCost.name == "Money") {
        token.tokenCost.currency = CurrencyType::Money;
    } else {
        return r.Fail(costWhere + ".name", "must be Coins or Money");
    }
    return true;
}

}  // namespace

bool BattlePassSO::Load(const IAssets& assets, BattlePassSO& out, std::string& error) {
    const auto text = assets.ReadText(AssetPath);
    if (!text) {
        error = std::string(AssetPath) + ": document is missing";
        return false;
    }
    return LoadText(*text, AssetPath, out, error);
}

bool BattlePassSO::LoadText(std::string_view text, std::string_view fileName, BattlePassSO& out, std::string& error) {
    Reader r(fileName, error);
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return r.Fail("document", "is not a JSON object");
    }
    // The ladder's length is the pass itself; every other bad field or entry is named in one
    // line and falls back alone.
    BattlePassSO so;
    if (!r.Int(doc, "maxLevelPaid", "", so.maxLevelPaid, 1, MaxLevels, true)) {
        return false;
    }
    if (!r.Int(doc, "xpToExtraReward", "", so.xpToExtraReward, 1, 1'000'000)) {
        r.Skip("the default " + std::to_string(so.xpToExtraReward) + " stands");
    }
    if (!r.Bool(doc, "canSkipTier", "", so.canSkipTier)) {
        r.Skip(so.canSkipTier ? "the default true stands" : "the default false stands");
    }

    const auto ladder = doc.find("xpToNextLevel");
    if (ladder == doc.end() || !ladder->is_array()) {
        return r.Fail("xpToNextLevel", "must be a list");
    }
    // The last level's need is read too (the level-up loop looks before it stops).
    if (ladder->size() != static_cast<std::size_t>(so.maxLevelPaid) + 1) {
        return r.Fail("xpToNextLevel", "must hold maxLevelPaid + 1 entries, one per level");
    }
    for (std::size_t i = 0; i < ladder->size(); ++i) {
        const Json& need = (*ladder)[i];
        if (!need.is_number_integer() || need.get<std::int64_t>() < 1 || need.get<std::int64_t>() > 1'000'000) {
            r.Fail("xpToNextLevel[" + std::to_string(i) + "]", "must be a whole number from 1 to 1000000");
            // The index is the level, so a bad entry must still fill its place. [100, "x", 300]
            // becomes 100, 100, 300; a bad first entry becomes 1, the smallest need allowed.
            const int previous = so.xpToNextLevel.empty() ? 1 : so.xpToNextLevel.back();
            r.Skip("the level needs " + std::to_string(previous) + " as the one before");
            so.xpToNextLevel.push_back(previous);
            continue;
        }
        so.xpToNextLevel.push_back(need.get<int>());
    }

    const auto icons = doc.find("icons");
    if (icons == doc.end() || !icons->is_array()) {
        r.Fail("icons", "must be a list");
        r.Skip("the rewards show no icons");
    }
    // Runs even after the fault above, so the condition checks the list again, in this order: an
    // end iterator must not be dereferenced.
    for (std::size_t i = 0; icons != doc.end() && icons->is_array() && i < icons->size(); ++i) {
        const Json& entry = (*icons)[i];
        const std::string where = "icons[" + std::to_string(i) + "]";
        BattlePassRewardSettings settings;
        const bool read =
            entry.is_object()
                ? r.Type(entry, where, settings.type) && r.String(entry, "icon", where, settings.icon, true) &&
                      (settings.type != BattlePassRewardType::Powerup || r.PowerUp(entry, where, settings.powerupType))
                : r.Fail(where, "must be an object");
        // A bad icon can be dropped, unlike a ladder entry, since each entry names its own reward
        // and its position means nothing here.
        if (!read) {
            r.Skip("the icon is skipped");
            continue;
        }
        so.setup.settings.push_back(std::move(settings));
    }

    const auto tiers = doc.find("tiers");
    if (tiers == doc.end() || !tiers->is_array()) {
        return r.Fail("tiers", "must be a list");
    }
    // With maxLevelPaid 30 the list needs 31 entries, for tiers 0 to 30.
    if (tiers->size() != static_cast<std::size_t>(so.maxLevelPaid) + 1) {
        return r.Fail("tiers", "must hold maxLevelPaid + 1 entries, tier 0 first");
    }
    // A tier keeps its place: a bad reward in it gives nothing instead.
    constexpr std::string_view NoReward = "that reward gives nothing";
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const Json& entry = (*tiers)[i];
        const std::string where = "tiers[" + std::to_string(i) + "]";
        PassTierSO tier;
        if (!entry.is_object()) {
            r.Fail(where, "must be an object");
            r.Skip("the tier gives nothing");
            so.tiers.push_back(tier);
            continue;
        }
        // A slot meant to be empty has to be written out with type None; leaving free out is
        // logged as a fault, though the result is the same.
        const auto free = entry.find("free");
        const bool freeRead =
            free != entry.end() ? r.Reward(*free, where + ".free", tier.free) : r.Fail(where + ".free", "is missing");
        if (!freeRead) {
            r.Skip(NoReward);
        }
        if (!r.Bool(entry, "skipReward", where, tier.skipReward)) {
            r.Skip("the tier's reward is not skipped");
        }
        const auto gold = entry.find("gold");
        if (gold == entry.end() || !gold->is_array() || gold->empty() || gold->size() > 2) {
            r.Fail(where + ".gold", "must list one or two rewards");
            r.Skip(NoReward);
        } else {
            // The two gold rewards are read apart: if the first is bad the second still lands in
            // goldTwo and does not move up. With one entry goldTwo keeps its default.
            if (!r.Reward((*gold)[0], where + ".gold[0]", tier.goldOne)) {
                r.Skip(NoReward);
            }
            if (gold->size() == 2 && !r.Reward((*gold)[1], where + ".gold[1]", tier.goldTwo)) {
                r.Skip(NoReward);
            }
        }
        so.tiers.push_back(tier);
    }

    if (const auto season = doc.find("season"); season != doc.end()) {
        SeasonSO& s = so.season;
        const std::string defaultStands = "the default stands";
        if (!season->is_object()) {
            r.Fail("season", "must be an object");
            r.Skip("the default season stands");
        } else {
            // Both helpers log a bad field and go on, so one fault in the season leaves that field
            // at its default and the rest is still read.
            const auto number = [&](const char* key, int& field, int min, int max) {
                if (!r.Int(*season, key, "season", field, min, max)) {
                    r.Skip(defaultStands);
                }
            };
            const auto flag = [&](const char* key, bool& field) {
                if (!r.Bool(*season, key, "season", field)) {
                    r.Skip(defaultStands);
                }
            };
            number("currentSeason", s.currentSeason, 1, 9999);
            flag("useSetTime", s.useSetTime);
            number("seasonDurationInDays", s.seasonDurationInDays, 0, 3650);
            number("seasonDurationInHours", s.seasonDurationInHours, 0, 1000);
            number("seasonDurationInMinutes", s.seasonDurationInMinutes, 0, 100000);
            flag("useEndDate", s.useEndDate);
            number("seasonEndYear", s.seasonEndYear, 0, 9999);
            number("seasonEndMonth", s.seasonEndMonth, 0, 12);
            number("seasonEndDay", s.seasonEndDay, 0, 31);
        }
        // Fields that pass alone can still contradict each other, so the season is checked as a
        // whole. An end date takes precedence: the duration counts only without useEndDate, and 0
        // days, 0 hours and 30 minutes sum to 30 and pass. Month 0 is within its range above but
        // fails here when useEndDate is set.
        const bool noEndDate = s.useEndDate && (s.seasonEndYear < 1 || s.seasonEndMonth < 1 || s.seasonEndDay < 1);
        const bool noDuration = s.useSetTime && !s.useEndDate &&
                                s.seasonDurationInDays + s.seasonDurationInHours + s.seasonDurationInMinutes == 0;
        if (noEndDate || noDuration) {
            r.Fail("season", noEndDate ? "with useEndDate needs seasonEndYear, seasonEndMonth and seasonEndDay"
                                       : "with useSetTime needs a duration above zero");
            r.Skip("the default season stands");
            // The whole season goes back to its defaults, including fields that were read well,
            // such as currentSeason.
            s = SeasonSO();
        }
    }

    if (const auto boosters = doc.find("boosters"); boosters != doc.end()) {
        if (!boosters->is_array()) {
            r.Fail("boosters", "must be a list");
            r.Skip("no booster is sold");
        }
        // Checked again here because a value of another type, such as an object, also has a size.
        for (std::size_t i = 0; boosters->is_array() && i < boosters->size(); ++i) {
            XPBoosterToken token;
            if (!ReadBooster(r, (*boosters)[i], "boosters[" + std::to_string(i) + "]", token)) {
                r.Skip("the booster is skipped");
                continue;
            }
            // Accepted boosters keep their order, so if boosters[0] is skipped, boosters[1] comes
            // to the front and is the one BattlePassRoot offers.
            so.boosters.push_back(std::move(token));
        }
    }

    out = std::move(so);
    return true;
}

}  // namespace simmer
