#pragma once
// The 32-bit hash a record-store record is filed under: FNV-1a (offset basis 2166136261, prime
// 16777619) over the name's UTF-8 bytes, read as a signed 32-bit integer. It is part of the "save"
// file format, so it must never change.
#include <cstdint>
#include <string_view>

namespace simmer {

constexpr std::int32_t SaveNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace simmer
