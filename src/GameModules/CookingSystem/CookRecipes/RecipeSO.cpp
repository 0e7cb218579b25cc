/*
 * Takes a recipe's number and its clean name out of the one naming text, and adds up its
 * ingredient amounts.
 */
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"

#include <charconv>
#include <string_view>

namespace simmer {

namespace {
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

std::string RecipeSO::ClearName() const {
    const auto blank = naming.find(' ');
    if (blank == std::string::npos) {
        return naming;
    }
    // For "1. Baked Apples" the blank is at index 2, so the text from index 3 on is kept: "Baked
    // Apples".
    return std::string(Trim(std::string_view(naming).substr(blank + 1)));
}

std::optional<int> RecipeSO::Number() const {
    const auto stop = naming.find('.');
    if (stop == std::string::npos || stop == 0) {
        return std::nullopt;
    }
    const std::string_view digits = Trim(std::string_view(naming).substr(0, stop));
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole text before the full stop: "12" passes, while "12a", blank
    // text or a value too large for int gives nothing.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

std::int64_t RecipeSO::TotalUnits() const {
    std::int64_t units = 0;
    for (const IngredientData& entry : ingredients) {
        units += entry.amount;
    }
    return units;
}

}  // namespace simmer
