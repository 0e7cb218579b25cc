/*
 * Stores integers and strings encrypted in the preferences and reads them back. A save serializes
 * the value, gets the cipher from CipherFor, seals the bytes and stores the text; a load runs the
 * same steps backwards. Ciphers are shared through one cache guarded by a mutex. Failures end in a
 * log line, and a load then gives the default or no value; a stored value that cannot be opened or
 * has the wrong type is also deleted.
 */
#include "save/EncryptionManager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/storage/IPreferences.h"
#include "save/EncryptedValue.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::size_t PasswordDigits = 16;
constexpr std::size_t SaltBytes = 8;

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, which ParseSalt
// relies on to refuse bad text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Turns each pair of digits into one byte, so "af" becomes 10 * 16 + 15 = 175. On false the salt
// may be partly filled and must not be used.
bool ParseSalt(std::string_view hex, std::vector<std::uint8_t>& salt) {
    if (hex.size() != 2 * SaltBytes) {
        return false;
    }
    salt.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        salt.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

struct CipherCache {
    std::mutex mutex;
    std::map<std::string, AesCipher, std::less<>> byPair;
};

CipherCache& Cache() {
    // Built on the first call, and the language makes that initialization happen once even when
    // several threads arrive together.
    static CipherCache cache;
    return cache;
}

void LogSaveError(const std::string& reason) {
    Log::Error(std::string(EncryptionManager::SaveErrorMessage) + reason);
}
void LogLoadError(const std::string& reason) {
    Log::Error(std::string(EncryptionManager::LoadErrorMessage) + reason);
}

// A stored value that this build can never read is dropped once, logged, so the default stands
// from now on instead of the same error at every start.
void DropUnreadable(std::string_view key, const std::string& reason) {
    Log::Error(fmt::format("{}{} (key \"{}\"; the unreadable value is dropped)", EncryptionManager::LoadErrorMessage,
                           reason, key));
    Services().prefs->DeleteKey(key);
    Services().prefs->FlushInBackground();
}
}  // namespace

std::optional<AesCipher> EncryptionManager::CipherFor(const Settings& settings, std::string& error) {
    const std::string password = settings.GetString(PasswordSetting);
    const std::string saltText = settings.GetString(SaltSetting);
    if (password.size() != PasswordDigits ||
        !std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "the encryption password setting is not 16 decimal digits";
        return std::nullopt;
    }
    std::vector<std::uint8_t> salt;
    if (!ParseSalt(saltText, salt)) {
        error = "the encryption salt setting is not 8 bytes of hex";
        return std::nullopt;
    }
    // The password is digits only by now, so the colon marks where it ends and two different pairs
    // cannot share a key. The salt text is used as written: the same bytes in upper and lower case
    // hex get separate entries.
    const std::string pair = password + ':' + saltText;
    CipherCache& cache = Cache();
    // Held through the derivation as well, so threads asking for the same new pair wait for one
    // result instead of each running all the iterations.
    std::lock_guard lock(cache.mutex);
    if (const auto it = cache.byPair.find(pair); it != cache.byPair.end()) {
        return it->second;
    }
    std::optional<AesCipher> cipher = AesCipher::Derive(password, salt, Iterations, &error);
    // A failed derivation is not cached, so the next call tries again.
    if (cipher) {
        cache.byPair.emplace(pair, *cipher);
    }
    return cipher;
}

bool EncryptionManager::SaveData(std::string_view key, std::string_view bytes) {
    std::string error;
    const std::optional<AesCipher> cipher = CipherFor(*Services().settings, error);
    std::string text;
    // Seal is skipped when there is no cipher, and error then holds the reason from CipherFor.
    // Either way the function returns before the store is touched, so the old value stays.
    if (!cipher || !EncryptedValue::Seal(*cipher, bytes, text, error)) {
        LogSaveError(error);
        return false;
    }
    IPreferences& prefs = *Services().prefs;
    prefs.SetString(key, text);
    prefs.FlushInBackground();
    return true;
}

std::optional<std::string> EncryptionManager::LoadData(std::string_view key) {
    const IPreferences& prefs = *Services().prefs;
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = prefs.GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string error;
    const std::optional<AesCipher> cipher = CipherFor(*Services().settings, error);
    std::string bytes;
    // Without a cipher the fault lies in the settings and says nothing about the stored value, so
    // it is kept, unlike below.
    if (!cipher) {
        LogLoadError(error);
        return std::nullopt;
    }
    if (!EncryptedValue::Open(*cipher, text, bytes, error)) {
        DropUnreadable(key, error);
        return std::nullopt;
    }
    return bytes;
}

void EncryptionManager::SaveInt(std::string_view key, std::int32_t value) {
    // The result can be ignored because SaveData has already logged a failure.
    SaveData(key, EncryptedValue::SerializeInt(value));
}

std::int32_t EncryptionManager::LoadInt(std::string_view key, std::int32_t defaultValue) {
    const std::optional<std::string> bytes = LoadData(key);
    if (!bytes) {
        return defaultValue;
    }
    std::int32_t value = 0;
    std::string error;
    // The bytes decrypted but are not a tagged integer. Reading a key as the wrong type therefore
    // deletes its value: LoadInt on a key written by SaveString loses the string, so each key must
    // keep to one type.
    if (!EncryptedValue::DeserializeInt(*bytes, value, error)) {
        DropUnreadable(key, error);
        return defaultValue;
    }
    return value;
}

void EncryptionManager::SaveString(std::string_view key, std::string_view value) {
    SaveData(key, EncryptedValue::SerializeString(value));
}

std::optional<std::string> EncryptionManager::LoadString(std::string_view key) {
    const std::optional<std::string> bytes = LoadData(key);
    if (!bytes) {
        return std::nullopt;
    }
    std::string value;
    std::string error;
    // The same rule the other way round: an integer under this key is refused by its tag and
    // dropped.
    if (!EncryptedValue::DeserializeString(*bytes, value, error)) {
        DropUnreadable(key, error);
        return std::nullopt;
    }
    return value;
}

}  // namespace simmer
