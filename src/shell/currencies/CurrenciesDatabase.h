#pragma once
// The authored currency catalogue (assets/currencies.json).
#include <string>
#include <string_view>
#include <vector>

#include "shell/currencies/Currency.h"

namespace simmer {

class IAssets;

struct CurrenciesDatabase {
    static constexpr std::string_view AssetPath = "currencies.json";

    std::vector<Currency> currencies;

    // Parses the catalogue text; false with one line naming the file and the field on any fault.
    static bool Parse(std::string_view text, std::string_view file, CurrenciesDatabase& out, std::string& error);
    static bool Load(const IAssets& assets, std::string_view path, CurrenciesDatabase& out, std::string& error);
};

}  // namespace simmer
