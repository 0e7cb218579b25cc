/*
 * Turns a direction into the neighbouring cell through a table of offsets, and formats positions
 * as text.
 */
#include "puzzle/data/ElementPosition.h"

#include <array>

#include <fmt/format.h>

namespace simmer {

namespace {
struct Offset {
    std::int32_t x, y;
};
// Indexed by ElementDirection.
constexpr std::array<Offset, 4> DIRECTION_OFFSET{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
}  // namespace

std::string ElementPosition::ToString() const {
    return fmt::format("(x:{}, y:{}, layerId:{})", x, y, layerId);
}

// Up from (2, 3) adds (0, -1) and gives (2, 2).
ElementPosition ElementPosition::Neighbour(ElementDirection direction) const {
    const Offset o = DIRECTION_OFFSET[static_cast<std::size_t>(direction)];
    return {x + o.x, y + o.y, layerId};
}

}  // namespace simmer
