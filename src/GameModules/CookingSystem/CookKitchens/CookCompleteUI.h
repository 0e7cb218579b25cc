#pragma once
// The meal-result popup shown when a meal is collected: the recipe with confetti and a few
// power-ups as a bonus, or the wrong-ingredients picture.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "GameModules/CookingSystem/CookKitchens/PowerupData.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Label;
class Random;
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
    static constexpr int DefaultMaxPowerupRewards = 4;
    int maxPowerupRewards = DefaultMaxPowerupRewards;

    // The largest bonus of a slot is one below its amount: an extra slot is rarer than the rest.
    static constexpr int SlotAmount(PUType type) { return type == PUType::ExtraSlot ? 2 : 3; }
    // A collected meal's bonus: n drawn from 1 to maxRewards - 1, then each reward in order that has
    // a slot of its type draws 0 to the slot's amount - 1 while fewer than n were granted. The
    // grants as (type, amount), in order.
    static std::vector<std::pair<PUType, int>> DrawBonus(const std::vector<PowerupData>& slots,
                                                         const std::vector<PowerupData>& rewards, int maxRewards,
                                                         Random& random);

    void Display(const RecipeSO* recipe, const std::vector<PowerupData>& rewards);
    // Power-ups granted by the last Display, by type order of the rewards.
    int LastGranted() const { return _granted; }

private:
    int _granted = 0;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
