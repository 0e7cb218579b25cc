/*
 * Splits label text into coloured spans in one left-to-right scan, with a stack of open colours
 * whose top applies to the text being read. Text is held back as a pending literal and flushed
 * through Append when an accepted tag or the end is reached. A rejected tag is never cut out, so
 * it stays in that literal.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace simmer {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The size must match the number of entries: a spare slot would have an empty name, and an empty
// quoted colour would then match it as black.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
}};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so bytes of UTF-8 text are
        // made unsigned first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// No digits give 0 and more than eight push out the high bits, so the caller must check the
// length.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

void Append(std::vector<RichSpan>& spans, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    if (!spans.empty() && spans.back().color == color) {
        spans.back().text.append(text);
    } else {
        spans.push_back({std::string(text), color});
    }
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    // Quotes must match, and the size test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        const auto hex = ParseHex(digits);
        if (!hex) {
            return std::nullopt;
        }
        switch (digits.size()) {
            case 3: {
                // Multiplying by 17 repeats the hex digit: 0x8 becomes 0x88 and 0xF becomes 0xFF.
                const std::uint32_t r = (*hex >> 8) & 0xF, g = (*hex >> 4) & 0xF, b = *hex & 0xF;
                return Color::Hex((r * 17 << 16) | (g * 17 << 8) | (b * 17));
            }
            case 6:
                return Color::Hex(*hex);
            case 8:
                // The last two digits are alpha: #FF000080 is red at 128 / 255, about 0.5.
                return Color::Hex(*hex >> 8, static_cast<float>(*hex & 0xFF) / 255.0f);
            default:
                return std::nullopt;
        }
    }
    for (const NamedColor& named : NamedColors) {
        if (EqualsNoCase(named.name, value)) {
            return Color::Hex(named.rgb);
        }
    }
    return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<RichSpan> spans;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        return stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
    };
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            break;  // no tag can follow; the rest is text
        }
        // In "<<color=red>" the first try reads "<color=red" and fails; the scan moves on one
        // character, reads "color=red" and accepts it, leaving the first "<" as text.
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        constexpr std::string_view open = "color=";
        bool taken = false;
        if (tag.size() > open.size() && EqualsNoCase(tag.substr(0, open.size()), open)) {
            if (const auto color = ParseColorValue(tag.substr(open.size()))) {
                // Flush before the push, since the text ahead of the tag belongs to the outer
                // colour.
                Append(spans, text.substr(literalStart, i - literalStart), current());
                stack.push_back(*color);
                taken = true;
            }
        } else if (EqualsNoCase(tag, "/color") && !stack.empty()) {
            // Likewise flush before the pop, while the closing colour is still on top of the
            // stack.
            Append(spans, text.substr(literalStart, i - literalStart), current());
            stack.pop_back();
            taken = true;
        }
        if (taken) {
            i = close + 1;
            literalStart = i;
        } else {
            ++i;  // this '<' is plain text; a real tag may start right after it
        }
    }
    Append(spans, text.substr(literalStart), current());
    return spans;
}

// Sharing the parser keeps this in step with what is drawn: "<color=red>Hi</color>" gives "Hi",
// while "<b>Hi</b>" comes back whole.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichSpan& span : ParseRichText(text)) {
        out += span.text;
    }
    return out;
}

}  // namespace simmer
