#pragma once
// The stored form of an encrypted preference value: the value serialized to bytes, encrypted with
// AES-256-CBC and encoded as standard Base64. Serialized bytes start with a type tag so that a value
// read as the wrong type, or decrypted with another key, is rejected instead of misread:
//   0x01 + 4 bytes little-endian   a 32-bit integer
//   0x02 + UTF-8 bytes             a string
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/AesCipher.h"

namespace simmer {

class EncryptedValue {
public:
    static constexpr std::uint8_t IntTag = 0x01;
    static constexpr std::uint8_t StringTag = 0x02;

    static std::string SerializeInt(std::int32_t value);
    static std::string SerializeString(std::string_view value);
    static bool DeserializeInt(std::string_view bytes, std::int32_t& out, std::string& error);
    static bool DeserializeString(std::string_view bytes, std::string& out, std::string& error);

    // Bytes to stored text and back; false (with `error` set) when a step fails.
    static bool Seal(const AesCipher& cipher, std::string_view bytes, std::string& text, std::string& error);
    static bool Open(const AesCipher& cipher, std::string_view text, std::string& bytes, std::string& error);
};

}  // namespace simmer
