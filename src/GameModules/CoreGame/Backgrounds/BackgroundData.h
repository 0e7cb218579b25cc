#pragma once
// One menu background of the shop (not the board backgrounds of the level catalogue): its id,
// the picture the game draws for it and its price.
#include <cstdint>
#include <string>

#include "shell/currencies/CurrencyType.h"
#include "utilities/Math.h"

namespace simmer::CoreGame::Backgrounds {

struct CurrencyPrice {
    CurrencyType currencyType = CurrencyType::Coins;
    std::int32_t price = 0;
};

enum class BackgroundPattern { None, Dots, Stripes, Checks, Emoji };

// A drawn picture: a vertical gradient with a repeating pattern over it.
struct BackgroundSprite {
    Color top = Color::Hex(0xFFF4E0);
    Color bottom = Color::Hex(0xFBE3C0);
    BackgroundPattern pattern = BackgroundPattern::None;
    Color patternColor = Color::Hex(0xFFFFFF, 0.3f);
    // The picture repeated by the emoji pattern.
    std::string emoji;
};

struct BackgroundData {
    std::string saveId;
    BackgroundSprite sprite;
    CurrencyPrice cost;
};

}  // namespace simmer::CoreGame::Backgrounds
