#pragma once
// The popup that shows an ingredient just won after a level.
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class IngredientUI;
class Label;
struct IngredientData;

class LevelRewardsUI : public PopupUI {
public:
    static constexpr const char* TitleText = "New ingredient!";

    explicit LevelRewardsUI(std::string name);

    IngredientUI* ingredientUI = nullptr;
    Label* title = nullptr;

    void Set(const IngredientData& entry);
};

}  // namespace simmer
