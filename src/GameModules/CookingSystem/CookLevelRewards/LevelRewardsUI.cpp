#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

LevelRewardsUI::LevelRewardsUI(std::string name) : PopupUI(std::move(name), {760.0f, 700.0f}) {
    closeOnBackdrop = true;
    title = &Card().AddChild<Label>("Title", TitleText, FontFace::Title, UITheme::TitleSize * 0.85f, UITheme::Cocoa);
    title->Place({0.5f, 0.0f}, {700.0f, 120.0f}, {0.0f, 50.0f});
    ingredientUI = &Card().AddChild<IngredientUI>("RewardItem_");
    ingredientUI->Place({0.5f, 0.5f}, {300.0f, 360.0f}, {0.0f, 60.0f});
    ingredientUI->clickAnimation = false;
    ingredientUI->nameTxt->SetFontSize(UITheme::BodySize);
    ingredientUI->amountTxt->SetFontSize(44.0f);
}

void LevelRewardsUI::Set(const IngredientData& entry) {
    ingredientUI->Set(entry);
}

}  // namespace simmer
