#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <string>
#include <string_view>

namespace simmer {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict decode: the text must be whole 4-character groups of the standard alphabet with
    // padding only at the end. False (with `error` set) on anything else; `out` is then untouched.
    static bool Decode(std::string_view text, std::string& out, std::string* error = nullptr);
};

}  // namespace simmer
