/*
 * Turns integers and strings into tagged bytes, and tagged bytes into storable text, with the
 * reverse of each. Writing runs a Serialize method and then Seal; reading runs Open and then the
 * matching Deserialize method, which checks the tag before it accepts the rest. The methods share
 * no state, and failures come back as false with a reason in `error`.
 */
#include "save/EncryptedValue.h"

#include "platform/crypto/Base64.h"

namespace simmer {

namespace {
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A text that ends in the middle of a sequence fails here, before the loop below could
        // read past its end.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<std::uint8_t>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 2 * 64 + 2 =
            // 130, then 130 * 64 + 44 = 8364, which is U+20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // `minimum` is indexed by the number of continuation bytes: C0 80 decodes to 0, below the
        // 0x80 that a two-byte form must reach, so it is rejected.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}
}  // namespace

std::string EncryptedValue::SerializeInt(std::int32_t value) {
    std::string bytes(1, static_cast<char>(IntTag));
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, whatever the machine's own byte order: 258 is stored as 02 01 00 00
        // after the tag.
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    }
    return bytes;
}

std::string EncryptedValue::SerializeString(std::string_view value) {
    std::string bytes(1, static_cast<char>(StringTag));
    bytes.append(value);
    return bytes;
}

bool EncryptedValue::DeserializeInt(std::string_view bytes, std::int32_t& out, std::string& error) {
    // The empty test must come before bytes[0] is read. The size must be exactly 5, the tag and
    // four value bytes.
    if (bytes.empty() || static_cast<std::uint8_t>(bytes[0]) != IntTag || bytes.size() != 5) {
        error = "the stored value is not an integer";
        return false;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // The inner cast to an unsigned byte stops a char such as 0xFF from being sign-extended
        // over the higher bits.
        bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[1 + i])) << (8 * i);
    }
    out = static_cast<std::int32_t>(bits);
    return true;
}

bool EncryptedValue::DeserializeString(std::string_view bytes, std::string& out, std::string& error) {
    if (bytes.empty() || static_cast<std::uint8_t>(bytes[0]) != StringTag) {
        error = "the stored value is not a string";
        return false;
    }
    const std::string_view text = bytes.substr(1);
    if (!IsValidUtf8(text)) {
        error = "the stored string is not valid UTF-8";
        return false;
    }
    // Assigned only after both checks pass, so a rejected value leaves `out` as it was. A lone tag
    // byte is a valid empty string.
    out.assign(text);
    return true;
}

bool EncryptedValue::Seal(const AesCipher& cipher, std::string_view bytes, std::string& text, std::string& error) {
    std::string encrypted;
    if (!cipher.Encrypt(bytes, encrypted, &error)) {
        return false;
    }
    text = Base64::Encode(encrypted);
    return true;
}

bool EncryptedValue::Open(const AesCipher& cipher, std::string_view text, std::string& bytes, std::string& error) {
    std::string encrypted;
    if (!Base64::Decode(text, encrypted, &error)) {
        return false;
    }
    return cipher.Decrypt(encrypted, bytes, &error);
}

}  // namespace simmer
