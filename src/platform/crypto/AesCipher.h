#pragma once
// AES-256 in CBC mode with PKCS#7 padding, keyed by PBKDF2-HMAC-SHA1: the 48 derived bytes are the
// 32-byte key followed by the 16-byte initialisation vector. Deriving is the slow part, so callers
// derive once and keep the cipher.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace simmer {

class AesCipher {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t IvSize = 16;

    // Derives key and IV from the password and salt; nullopt (with `error` set) when the
    // derivation fails or the iteration count is not positive.
    static std::optional<AesCipher> Derive(std::string_view password, std::span<const std::uint8_t> salt,
                                           int iterations, std::string* error = nullptr);
    AesCipher(const std::array<std::uint8_t, KeySize>& key, const std::array<std::uint8_t, IvSize>& iv)
        : _key(key), _iv(iv) {}

    bool Encrypt(std::string_view plain, std::string& out, std::string* error = nullptr) const;
    // False on a ciphertext that is not whole blocks or whose padding is wrong (the usual sign of
    // another key).
    bool Decrypt(std::string_view cipherText, std::string& out, std::string* error = nullptr) const;

    const std::array<std::uint8_t, KeySize>& Key() const { return _key; }
    const std::array<std::uint8_t, IvSize>& Iv() const { return _iv; }

private:
    std::array<std::uint8_t, KeySize> _key;
    std::array<std::uint8_t, IvSize> _iv;
};

}  // namespace simmer
