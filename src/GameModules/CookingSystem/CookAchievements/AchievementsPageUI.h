#pragma once
// The achievements page of the main menu: the current goal, the ways to the goal list and the
// gallery, and what the player has cooked so far.
#include <string_view>

#include "platform/ui/UIElement.h"

namespace simmer {

class Button;
class CurrencyCounter;
class CurrentAchievementUI;
class Label;

class AchievementsPageUI : public UIElement {
public:
    static constexpr std::string_view ObjectName = "AchievementsPage";
    static constexpr std::string_view TitleText = "Achievements";
    static constexpr std::string_view ShowListText = "All goals";
    static constexpr std::string_view GalleryText = "Gallery";
    static constexpr std::string_view TipText =
        "Every meal you cook counts towards the current goal, whatever the recipe.";

    AchievementsPageUI();

    CurrencyCounter* coins = nullptr;
    CurrentAchievementUI* current = nullptr;
    Button* showListButton = nullptr;
    Button* galleryButton = nullptr;
    Label* mealsValue = nullptr;
    Label* goalsValue = nullptr;
    Label* recipesValue = nullptr;
    Label* rewardValue = nullptr;

    // The totals under the buttons.
    void SetTotals(long long meals, int goalsReached, int goals, int recipesFound, int recipes, int coinsPerGoal);
};

}  // namespace simmer
