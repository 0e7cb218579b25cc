#pragma once
// The preference keys that hold encrypted values, so tools can tell them apart from plain ones.
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class EncryptedPreferenceKeys {
public:
    // Keys stored through EncryptionManager by name.
    static const std::vector<std::string>& Names();
    // Endings of per-item keys (a battle-pass cell's name followed by one of these).
    static const std::vector<std::string>& Suffixes();
    static bool IsEncrypted(std::string_view key);
};

}  // namespace simmer
