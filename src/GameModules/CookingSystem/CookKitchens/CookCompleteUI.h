#pragma once
// The meal-result popup shown when a meal is collected: the recipe with confetti and a few
// power-ups as a bonus, or the wrong-ingredients picture.
#include <functional>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookKitchens/PowerupData.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Label;
struct RecipeSO;

class CookCompleteUI : public PopupUI {
public:
    static constexpr std::string_view CompleteText = "Congratulations!\nYour cooking is complete";
    static constexpr std::string_view WrongText = "You place wrong ingredients";
    static constexpr std::string_view ExpText = "You get +{0} EXP from {1} ingredients meal!";
    static constexpr std::string_view NullRecipeMessage = "Null recipe in complete cooking!";
    // The XP the pass credited for the meal being collected; unset (no pass) or 0 (a season that
    // has ended) leaves the EXP line out, so the popup never promises XP nobody gets.
    static inline std::function<int()> creditedExp;

    CookCompleteUI();

    std::vector<PowerupData> powerups;
    UIElement* powerupsPanel = nullptr;
    Label* recipeName = nullptr;
    Label* label = nullptr;
    Label* battlePassExpReward = nullptr;
    Image* icon = nullptr;
    Image* confetti = nullptr;
    Image* glow = nullptr;
    int maxPowerupRewards = 4;

    void Display(const RecipeSO* recipe, const std::vector<PowerupData>& rewards);
    // Power-ups granted by the last Display, by type order of the rewards.
    int LastGranted() const { return _granted; }

private:
    int _granted = 0;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
