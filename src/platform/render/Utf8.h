#pragma once
// UTF-8 helpers for text input and text layout. Malformed bytes decode to U+FFFD, one per bad byte,
// so typed or stored text can never stall a loop.
#include <cstddef>
#include <string>
#include <string_view>

namespace simmer {

std::u32string DecodeUtf8(std::string_view utf8);
std::size_t CountCodePoints(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);
// The code point starting at `utf8[i]`; moves `i` past it.
char32_t DecodeUtf8At(std::string_view utf8, std::size_t& i);

// Blocks of pictographs that the colour-emoji font draws as pictures (food, faces, weather,
// dingbats, arrows); which of them it really holds only the font can say.
bool IsPictographRange(char32_t c);
// Variation selectors and the zero-width joiner: they shape the characters around them and draw
// nothing themselves.
inline bool IsInvisibleFormat(char32_t c) {
    return c == 0xFE0E || c == 0xFE0F || c == 0x200D;
}

}  // namespace simmer
