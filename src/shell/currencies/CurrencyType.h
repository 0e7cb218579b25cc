#pragma once
// The two soft currencies. Stored record names and flying-icon effects use these values and names.
#include <cstdint>
#include <optional>
#include <string_view>

namespace simmer {

enum class CurrencyType : std::int32_t { Coins = 0, Money = 1 };

constexpr std::string_view CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coins:
            return "Coins";
        case CurrencyType::Money:
            return "Money";
    }
    return "";
}

constexpr std::optional<CurrencyType> ParseCurrencyType(std::string_view name) {
    if (name == "Coins") {
        return CurrencyType::Coins;
    }
    if (name == "Money") {
        return CurrencyType::Money;
    }
    return std::nullopt;
}

}  // namespace simmer
