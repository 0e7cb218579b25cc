/*
 * Converts between UTF-8 bytes and code points. The whole-string loops and the single-step call
 * share one decoder, which moves the index on by at least one byte each time, so counting and
 * decoding agree on malformed text too. Encoding runs the other way and replaces the surrogates
 * and too-large values that decoding refuses.
 */
#include "platform/render/Utf8.h"

namespace simmer {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point starting at `i` and advances `i` past it.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    // Reads the byte unchecked, so `i` must be below the size on entry, as the loops below ensure.
    const auto lead = static_cast<unsigned char>(s[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return Replacement;
    }
    // A sequence cut off by the end of the text costs one byte; what follows the lead is then
    // decoded on its own.
    if (i + length > s.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are rejected like any other bad byte.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // C0 80 yields 0, below the two-byte minimum of 0x80, so it ends up as two replacements, one
    // per byte.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return cp;
}

}  // namespace

char32_t DecodeUtf8At(std::string_view utf8, std::size_t& i) {
    return DecodeOne(utf8, i);
}

bool IsPictographRange(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0x3030 || c == 0x303D;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room and the loop never
    // reallocates.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        out.push_back(DecodeOne(utf8, i));
    }
    return out;
}

std::size_t CountCodePoints(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        DecodeOne(utf8, i);
        ++count;
    }
    return count;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        // Checked before the length is chosen, so a lone surrogate comes out as the three bytes EF
        // BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = Replacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace simmer
