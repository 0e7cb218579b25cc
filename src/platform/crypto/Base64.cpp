/*
 * Converts bytes to and from Base64 with OpenSSL's block functions, adding the strictness they
 * lack. Decoding checks length, then padding, then characters before OpenSSL sees the text, and
 * writes the result only once all of it has passed.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <vector>

namespace simmer {

namespace {
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void SetError(std::string* error, const char* text) {
    if (error != nullptr) {
        *error = text;
    }
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // Each started group of 3 bytes becomes 4 characters: 4 bytes give 4 * (6 / 3) = 8. OpenSSL
    // also writes a closing NUL, which lands on the string's own terminator and is not counted in
    // the returned length.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool Base64::Decode(std::string_view text, std::string& out, std::string* error) {
    // OpenSSL's block decoder skips whitespace and counts padding as data, so the shape is checked
    // here first and the padding bytes are dropped afterwards.
    if (text.size() % 4 != 0) {
        SetError(error, "the input is not a valid Base64 string (length is not a multiple of 4)");
        return false;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Only the one or two final '=' are exempt, so an '=' anywhere earlier fails as a bad
    // character.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) {
            SetError(error, "the input is not a valid Base64 string (bad character or padding)");
            return false;
        }
    }
    if (text.empty()) {
        out.clear();
        return true;
    }
    std::vector<unsigned char> buffer(3 * (text.size() / 4));
    const int decoded = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != buffer.size()) {
        SetError(error, "the input is not a valid Base64 string");
        return false;
    }
    // "TQ==" decodes to 3 bytes with padding 2, leaving the single byte "M".
    out.assign(reinterpret_cast<const char*>(buffer.data()), buffer.size() - padding);
    return true;
}

}  // namespace simmer
