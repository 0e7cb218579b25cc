/*
 * Decides whether a preference key holds an encrypted value, either by an exact, case-sensitive
 * match with a fixed name or by its ending.
 */
#include "save/EncryptedPreferenceKeys.h"

#include <algorithm>

namespace simmer {

const std::vector<std::string>& EncryptedPreferenceKeys::Names() {
    static const std::vector<std::string> names = {
        "CURRENCY_AMOUNTS", "SeasonEnded", "Season1EndTime", "XpBoostTime", "XpBoostMultiplier",
        "currentLevel",     "nextLevel",   "extraLevel",     "currentXP",   "totalXP",
    };
    return names;
}

const std::vector<std::string>& EncryptedPreferenceKeys::Suffixes() {
    static const std::vector<std::string> suffixes = {"_freeClaimed", "_paidClaimed"};
    return suffixes;
}

bool EncryptedPreferenceKeys::IsEncrypted(std::string_view key) {
    const auto& names = Names();
    if (std::find(names.begin(), names.end(), key) != names.end()) {
        return true;
    }
    const auto& suffixes = Suffixes();
    // The key must be longer than the suffix: "cell1_freeClaimed" matches, but "_freeClaimed"
    // alone does not, because no item name precedes it.
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const std::string& suffix) { return key.size() > suffix.size() && key.ends_with(suffix); });
}

}  // namespace simmer
