#pragma once
#include <cstdint>
#include <string_view>

namespace simmer {

enum class TileEffectType : std::int32_t { None = 0, Unknown = 1, Crate = 2, Ice = 3, Link = 4 };

constexpr std::int32_t TileEffectTypeCount = 5;

std::string_view ToString(TileEffectType type);
// Accepts the enumeration value (0..4); false outside it.
bool TileEffectTypeFromInt(std::int64_t value, TileEffectType& out);

}  // namespace simmer
