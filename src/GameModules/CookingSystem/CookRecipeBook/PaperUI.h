#pragma once
// One page of the recipe book: the recipe card drawn on it and its number. The two naming aids
// keep authored page objects and their numbers in step ("Page - 3", "Recipe - 3").
#include <string>
#include <string_view>

#include "platform/ui/UIElement.h"

namespace simmer {

class RecipeUI;
struct RecipeSO;

class PaperUI : public UIElement {
public:
    static constexpr std::string_view IdPattern = R"(Page - (\d+)$)";
    static constexpr std::string_view OldNamePattern = R"(Page \((\d+)\))";

    explicit PaperUI(std::string name);

    RecipeUI* recipeUI = nullptr;
    int ID = 0;

    // The recipe its card shows, or null.
    const RecipeSO* Recipe() const;

    // Reads ID from a name like "Page - 12"; warns and keeps ID when the name does not fit.
    bool SetID();
    // Renames "Page (12)" to "Page - 12" and its card to "Recipe - 12"; warns when the number
    // does not parse, and leaves other names alone.
    bool RefreshNames();
};

}  // namespace simmer
