#pragma once
// An authored XP boost offer: what it multiplies by, for how long and what it costs.
#include <cstdint>
#include <string>

#include "shell/currencies/CurrencyType.h"

namespace simmer {

struct XPBoosterTokenCost {
    std::string name;  // "Coins" or "Money"
    CurrencyType currency = CurrencyType::Money;
    std::int32_t amount = 0;
    std::string icon;
};

struct XPBoosterToken {
    std::string tokenName;
    std::int32_t xpMultiplier = 2;
    XPBoosterTokenCost tokenCost;
    int boostHours = 1;
    int boostMinutes = 0;
    std::string tokenIcon;
};

}  // namespace simmer
