#pragma once
// The Adjust event tokens of the build (account settings in assets/settings.json): the per-level
// table, the meal and ingredient tables keyed by the catalogue's saveId, the daily-login lists and
// the fixed tokens. Tables are written "key=token,key=token"; lists "token,token".
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class Settings;

struct AdjustTokens {
    std::map<int, std::string> levelToken;                  // 1-based level number → token
    std::map<std::string, std::string> mealTokens;          // recipe saveId → token
    std::map<std::string, std::string> ingredientTokens;    // ingredient saveId → token
    std::map<std::string, std::string> cookTutorialTokens;  // cooking-tutorial stage → token
    std::vector<std::string> loginDays;
    std::vector<std::string> collectedTokens;
    std::string levelCompleteAny;  // ClearCacheData's token, sent for every completed level
    std::string cookTimeReduced;
    std::string cookInstantFinish;
    // The kitchen's own events, sent for every cook started and every meal cooked.
    std::string cookStarted;
    std::string mealCooked;

    static AdjustTokens FromSettings(const Settings& settings);
    // Parsing helpers; malformed entries are skipped with a warning naming the setting.
    static std::map<std::string, std::string> ParseTable(std::string_view text, std::string_view settingName);
    static std::vector<std::string> ParseList(std::string_view text);
};

}  // namespace simmer
