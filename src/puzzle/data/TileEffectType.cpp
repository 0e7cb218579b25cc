/*
 * Converts effect types to printable names and raw integers to effect types.
 */
#include "puzzle/data/TileEffectType.h"

namespace simmer {

std::string_view ToString(TileEffectType type) {
    switch (type) {
        case TileEffectType::None:
            return "None";
        case TileEffectType::Unknown:
            return "Unknown";
        case TileEffectType::Crate:
            return "Crate";
        case TileEffectType::Ice:
            return "Ice";
        case TileEffectType::Link:
            return "Link";
    }
    // Reached only by a value outside the enumeration, for example one cast from an integer.
    return "None";
}

bool TileEffectTypeFromInt(std::int64_t value, TileEffectType& out) {
    // Checked in 64 bits before narrowing, so a large value cannot wrap round to a valid type. On
    // failure out keeps its old content.
    if (value < 0 || value >= TileEffectTypeCount) {
        return false;
    }
    out = static_cast<TileEffectType>(value);
    return true;
}

}  // namespace simmer
