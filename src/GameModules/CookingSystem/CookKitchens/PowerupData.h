#pragma once
// One power-up slot of the meal-result popup: its type, the largest bonus it can draw, and its
// place on screen.
#include <cstdint>

#include "puzzle/powerups/PUType.h"

namespace simmer {

class Label;
class UIElement;

struct PowerupData {
    PUType type = PUType::Undo;
    std::int32_t amount = 0;
    Label* amountTxt = nullptr;
    UIElement* container = nullptr;
};

}  // namespace simmer
