/*
 * Turns the token settings from text into lookup tables and lists, with the fixed tokens taken as
 * written. ParseTable splits its text through ParseList and divides each entry at the equals sign,
 * and FromSettings then turns the level table's text keys into integers. Malformed table entries
 * are logged and left out, so one slip costs one row and not the whole table.
 */
#include "MobileTools/SDK/Adjust/AdjustTokens.h"

#include <charconv>

#include "platform/core/Settings.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
std::string_view Trimmed(std::string_view s) {
    // Strips spaces and tabs only; a line break at either end stays part of the item.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}
}  // namespace

std::vector<std::string> AdjustTokens::ParseList(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma, substr takes the whole rest, so the last item needs no special case.
        // Blank items are dropped and later ones move up: "a, ,b" gives a and b at positions 0 and
        // 1.
        const std::string_view item = Trimmed(text.substr(0, comma));
        if (!item.empty()) {
            out.emplace_back(item);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return out;
}

std::map<std::string, std::string> AdjustTokens::ParseTable(std::string_view text, std::string_view settingName) {
    std::map<std::string, std::string> out;
    for (const std::string& entry : ParseList(text)) {
        // Splits at the first equals sign, so "x=y=z" gives key x and token y=z.
        const auto eq = entry.find('=');
        const std::string_view key =
            eq == std::string::npos ? std::string_view{} : Trimmed(std::string_view(entry).substr(0, eq));
        const std::string_view token =
            eq == std::string::npos ? std::string_view{} : Trimmed(std::string_view(entry).substr(eq + 1));
        if (key.empty() || token.empty()) {
            Log::Warning("[Analytics]: " + std::string(settingName) +
                         " has an entry without key=token: " + Log::Quote(entry));
            continue;
        }
        // A repeated key keeps its last token.
        out[std::string(key)] = std::string(token);
    }
    return out;
}

AdjustTokens AdjustTokens::FromSettings(const Settings& settings) {
    AdjustTokens t;
    for (const auto& [key, token] : ParseTable(settings.GetString("adjustLevelTokens"), "adjustLevelTokens")) {
        int level = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
        // from_chars stops at the first character it can't use, so "12a" yields 12 with end short
        // of the text's end. The second test rejects that; the first rejects overflow and plain
        // words.
        if (ec != std::errc{} || end != key.data() + key.size()) {
            Log::Warning("[Analytics]: adjustLevelTokens has a level that is not a number: " + Log::Quote(key));
            continue;
        }
        t.levelToken[level] = token;
    }
    t.mealTokens = ParseTable(settings.GetString("adjustMealTokens"), "adjustMealTokens");
    t.ingredientTokens = ParseTable(settings.GetString("adjustIngredientTokens"), "adjustIngredientTokens");
    t.cookTutorialTokens = ParseTable(settings.GetString("adjustCookTutorialTokens"), "adjustCookTutorialTokens");
    t.loginDays = ParseList(settings.GetString("adjustLoginDayTokens"));
    t.collectedTokens = ParseList(settings.GetString("adjustLoginCollectedTokens"));
    t.levelCompleteAny = settings.GetString("adjustLevelCompleteToken");
    t.cookTimeReduced = settings.GetString("adjustCookTimeReducedToken");
    t.cookInstantFinish = settings.GetString("adjustCookInstantFinishToken");
    t.cookStarted = settings.GetString("adjustCookStartedToken");
    t.mealCooked = settings.GetString("adjustMealCookedToken");
    return t;
}

}  // namespace simmer
