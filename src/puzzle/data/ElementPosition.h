#pragma once
// A tile's place on the board: column, row (growing upwards on screen) and layer (0 = top).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace simmer {

enum class ElementDirection : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

struct ElementPosition {
    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t layerId = -1;

    constexpr ElementPosition() = default;
    constexpr ElementPosition(std::int32_t x_, std::int32_t y_, std::int32_t layerId_)
        : x(x_), y(y_), layerId(layerId_) {}

    static constexpr ElementPosition Empty() { return {-1, -1, -1}; }

    constexpr bool operator==(const ElementPosition&) const = default;

    // Cantor pairing of x and y; the layer is ignored.
    constexpr std::int32_t GetHashCode() const {
        const std::int32_t s = x + y;
        return s * (s + 1) / 2 + y;
    }

    // "(x:1, y:2, layerId:0)"
    std::string ToString() const;

    // The neighbour on the same layer in a direction; row - 1 is one row lower on screen.
    ElementPosition Neighbour(ElementDirection direction) const;
    ElementPosition UpNeighbourPos() const { return Neighbour(ElementDirection::Up); }
    ElementPosition RightNeighbourPos() const { return Neighbour(ElementDirection::Right); }
    ElementPosition BottomNeighbourPos() const { return Neighbour(ElementDirection::Down); }
    ElementPosition LeftNeighbourPos() const { return Neighbour(ElementDirection::Left); }
};

}  // namespace simmer

template <>
struct std::hash<simmer::ElementPosition> {
    std::size_t operator()(const simmer::ElementPosition& p) const noexcept {
        return static_cast<std::size_t>(p.GetHashCode());
    }
};
