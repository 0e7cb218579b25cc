// Included before every source of the browser build: what emscripten 3.1.6's libc++ lacks of the
// C++20 library the game uses.
#pragma once
#ifdef __cplusplus
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point from_chars: strtod, held to from_chars' rules (no leading space or '+', and
// "0x" is not a prefix, so "0x1p3" reads as 0). The browser's C library always uses the "C" locale.
namespace std {
template <class Float>
from_chars_result __simmer_from_chars(const char* first, const char* last, Float& value, chars_format) {
    if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first))) {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        value = sign ? Float(-0.0) : Float(0.0);
        return {first + sign + 1, errc{}};
    }
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold(text.c_str(), &end);
    const size_t used = static_cast<size_t>(end - text.c_str());
    if (used == 0) {
        return {first, errc::invalid_argument};
    }
    const Float narrowed = static_cast<Float>(parsed);
    if (errno == ERANGE || (parsed != 0 && narrowed == 0) ||
        (__builtin_isinf(narrowed) && !__builtin_isinf(parsed))) {
        return {first + used, errc::result_out_of_range};
    }
    value = narrowed;
    return {first + used, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return __simmer_from_chars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return __simmer_from_chars(first, last, value, format);
}
}  // namespace std
#endif
