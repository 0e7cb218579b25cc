#pragma once
#include <cstdint>

namespace simmer {

enum class DockMoveType : std::int32_t {
    Submit = 0,  // a flight from the board
    Shift = 1,   // a slide within the dock
};

}  // namespace simmer
