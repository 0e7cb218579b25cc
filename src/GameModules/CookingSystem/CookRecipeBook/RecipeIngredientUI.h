#pragma once
// One ingredient row of a recipe card: its picture and "2 Egg".
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace simmer {

struct IngredientData;

class RecipeIngredientUI : public UIElement {
public:
    static constexpr std::string_view NullDataMessage = "Null ingredient data!";
    static constexpr std::string_view NullIngredientMessage = "Null ingredient!";
    static constexpr float Height = 64.0f;

    explicit RecipeIngredientUI(std::string name = "Ingredient");

    Label* nameTxt = nullptr;
    // Optional: a row may be text only.
    Image* icon = nullptr;

    // The amount, a blank and the ingredient's name; a row without data or ingredient is left as
    // it was.
    void Set(const IngredientData* entry);
};

}  // namespace simmer
