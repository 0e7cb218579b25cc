#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

LevelRewardsUI::LevelRewardsUI(std::string name) : PopupUI(std::move(name), {860.0f, 320.0f}) {
    // A card under the level-complete card rather than a modal window: the screen's own buttons
    // stay free, and the card goes with the screen.
    Backdrop().SetActive(false);
    Card().raycastTarget = false;
    Card().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    Card().SetPivot({0.5f, 1.0f});
    Card().SetAnchoredPosition({0.0f, -40.0f});
    // The close button hangs off the card's right side rather than its top, clear of the complete
    // screen's card just above; the title keeps out of its way.
    if (Button* close = CloseButton()) {
        close->SetAnchoredPosition({30.0f, 16.0f});
    }
    ingredientUI = &Card().AddChild<IngredientUI>("RewardItem_");
    ingredientUI->Place({0.0f, 0.5f}, IngredientUI::Size, {40.0f, 0.0f});
    ingredientUI->clickAnimation = false;
    title = &Card().AddChild<Label>("Title", TitleText, FontFace::Title, 64.0f, UITheme::Cocoa);
    title->Place({1.0f, 0.5f}, {500.0f, 120.0f}, {-96.0f, -40.0f});
    title->SetWordWrap(false);
    title->SetBestFit(true, 48.0f);
    Label& hint = Card().AddChild<Label>("Hint", HintText, FontFace::Body, UITheme::SmallSize, UITheme::CocoaSoft);
    hint.Place({1.0f, 0.5f}, {540.0f, 80.0f}, {-40.0f, 60.0f});
}

void LevelRewardsUI::Set(const IngredientData& entry) {
    ingredientUI->Set(entry);
}

}  // namespace simmer
