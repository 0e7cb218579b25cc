/*
 * Converts power-up types to their names and checked numbers to types.
 */
#include "puzzle/powerups/PUType.h"

namespace simmer {

std::string ToString(PUType type) {
    switch (type) {
        case PUType::Undo:
            return "Undo";
        case PUType::Shuffle:
            return "Shuffle";
        case PUType::Hint:
            return "Hint";
        case PUType::ExtraSlot:
            return "ExtraSlot";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

bool PUTypeFromInt(std::int64_t value, PUType& out) {
    // Accepts 0 to 3, the enumeration's values; for -1 or 4 it returns false and leaves out
    // unchanged.
    if (value < 0 || value > 3) {
        return false;
    }
    out = static_cast<PUType>(value);
    return true;
}

}  // namespace simmer
