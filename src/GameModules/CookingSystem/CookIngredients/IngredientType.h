#pragma once
// The market tabs an ingredient can sit in. Stored as an integer.
#include <optional>
#include <string_view>

namespace simmer {

enum class IngredientType : int {
    None = 0,
    // A filter meaning every category; never given to an ingredient.
    All = 1,
    Protein = 2,
    Veggies = 3,
    Other = 4,
};

std::string_view ToString(IngredientType type);
// The authored name of a type ("Protein"); nothing for an unknown name.
std::optional<IngredientType> ParseIngredientType(std::string_view name);

}  // namespace simmer
