/*
 * Builds one ingredient row, with a picture on the left and a single line of text beside it, and
 * fills it from an ingredient entry.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeIngredientUI.h"

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "platform/ui/UITheme.h"
#include "utilities/Log.h"

namespace simmer {

RecipeIngredientUI::RecipeIngredientUI(std::string name) : UIElement(std::move(name)) {
    SetSizeDelta({400.0f, Height});
    icon = &AddChild<Image>("Icon");
    icon->Place({0.0f, 0.5f}, {56.0f, 56.0f}, {8.0f, 0.0f});
    nameTxt = &AddChild<Label>("Name", std::string(), FontFace::Body, 36.0f, UITheme::Cocoa);
    // The icon ends at 8 + 56 = 64, so a left inset of 80 leaves a gap of 16.
    nameTxt->Stretch(80.0f, 0.0f, 4.0f, 0.0f);
    nameTxt->SetAlignment(TextAlign::Left, TextVAlign::Middle);
    // A wrapped name would not fit a row 64 units high.
    nameTxt->SetWordWrap(false);
    nameTxt->SetBestFit(true, 30.0f);
}

// Both checks come before the first change, so a refused entry never leaves a new text beside an
// old picture.
void RecipeIngredientUI::Set(const IngredientData* entry) {
    if (entry == nullptr) {
        Log::Warning(NullDataMessage);
        return;
    }
    if (entry->ingredientSO == nullptr) {
        Log::Warning(NullIngredientMessage);
        return;
    }
    nameTxt->SetText(std::to_string(entry->amount) + " " + entry->ingredientSO->naming);
    if (icon != nullptr) {
        icon->emoji = entry->ingredientSO->icon;
    }
}

}  // namespace simmer
