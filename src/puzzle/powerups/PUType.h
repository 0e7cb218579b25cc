#pragma once
#include <cstdint>
#include <string>

namespace simmer {

enum class PUType : std::int32_t { Undo = 0, Shuffle = 1, Hint = 2, ExtraSlot = 3 };

// The enumeration name ("Hint"); the number for a value outside it.
std::string ToString(PUType type);
bool PUTypeFromInt(std::int64_t value, PUType& out);

}  // namespace simmer
