/*
 * Translates ingredient types to and from their authored names through one table, so both
 * directions agree.
 */
#include "GameModules/CookingSystem/CookIngredients/IngredientType.h"

#include <array>
#include <utility>

namespace simmer {

namespace {
constexpr std::array<std::pair<IngredientType, std::string_view>, 5> Names{{
    {IngredientType::None, "None"},
    {IngredientType::All, "All"},
    {IngredientType::Protein, "Protein"},
    {IngredientType::Veggies, "Veggies"},
    {IngredientType::Other, "Other"},
}};
}  // namespace

std::string_view ToString(IngredientType type) {
    for (const auto& [value, name] : Names) {
        if (value == type) {
            return name;
        }
    }
    // Reached by a number outside the enum, which a cast from a stored integer can produce.
    return "None";
}

// The match is exact, so "protein" gives nothing. "None" and "All" do parse, and a caller that
// wants a real category has to reject them itself.
std::optional<IngredientType> ParseIngredientType(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace simmer
