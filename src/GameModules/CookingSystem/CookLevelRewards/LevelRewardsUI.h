#pragma once
// The card that shows an ingredient just won after a level, under the level-complete card.
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class IngredientUI;
class Label;
struct IngredientData;

class LevelRewardsUI : public PopupUI {
public:
    static constexpr const char* TitleText = "New ingredient!";
    static constexpr const char* HintText = "It waits in your fridge";

    explicit LevelRewardsUI(std::string name);

    IngredientUI* ingredientUI = nullptr;
    Label* title = nullptr;

    void Set(const IngredientData& entry);
};

}  // namespace simmer
