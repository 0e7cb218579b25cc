#pragma once
// Encrypted preference values: 32-bit integers and strings stored as Base64 text of AES-256-CBC
// under a preference key, keyed by PBKDF2-HMAC-SHA1 (1000 iterations) of the build's password and
// salt (settings "encryptionPassword", 16 decimal digits, and "encryptionSalt", 8 bytes as hex).
// Failures are logged and never thrown: a failed write keeps the old value, a failed read gives
// the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/crypto/AesCipher.h"

namespace simmer {

class Settings;

class EncryptionManager {
public:
    static constexpr int Iterations = 1000;
    static constexpr std::string_view PasswordSetting = "encryptionPassword";
    static constexpr std::string_view SaltSetting = "encryptionSalt";
    static constexpr std::string_view SaveErrorMessage = "Error saving encrypted data: ";
    static constexpr std::string_view LoadErrorMessage = "Error loading encrypted data: ";

    static void SaveInt(std::string_view key, std::int32_t value);
    // The stored integer, or defaultValue when the key is missing, empty or unreadable.
    static std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue = 0);

    // Strings (the only other type in use).
    template <class T>
    static void Save(std::string_view key, const T& value) {
        static_assert(std::is_convertible_v<const T&, std::string_view>, "encrypted values are ints or strings");
        SaveString(key, value);
    }
    // The stored string, or no value when the key is missing, empty or unreadable.
    template <class T>
    static std::optional<T> Load(std::string_view key) {
        static_assert(std::is_same_v<T, std::string>, "encrypted values are ints or strings");
        return LoadString(key);
    }

    // Encrypts serialized bytes under the key and flushes the preferences store (in the background).
    static bool SaveData(std::string_view key, std::string_view bytes);
    // The decrypted bytes under the key; no value when it is missing or empty, and no value with
    // the load error logged when it cannot be decrypted.
    static std::optional<std::string> LoadData(std::string_view key);

    // The cipher for the settings' password and salt, derived on first use of the pair and reused.
    static std::optional<AesCipher> CipherFor(const Settings& settings, std::string& error);

private:
    static void SaveString(std::string_view key, std::string_view value);
    static std::optional<std::string> LoadString(std::string_view key);
};

}  // namespace simmer
