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

}  // namespace simmer
