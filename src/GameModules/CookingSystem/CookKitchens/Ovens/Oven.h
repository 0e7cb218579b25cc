#pragma once
// The one oven: cooks what was on the table over real time on the device clock, so a cook goes on
// while the game is closed. Money can finish it at once; the price falls with the time left.
// idle -> cooking (StartCook) -> finished (FinishCook) -> idle (CollectMeal); every step is saved.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenSave.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUpgrade.h"
#include "GameModules/CookingSystem/CookKitchens/PowerupData.h"
#include "utilities/Event.h"

namespace simmer {

class AdsManager;
class CookCompleteUI;
class IngredientsDatabase;
class OvenUI;
class RecipeDatabase;
struct RecipeSO;

class Oven {
public:
    static constexpr std::string_view SaveKey = "OvenSaveData";
    static constexpr int FreeFinishSeconds = 300;
    static constexpr std::string_view ReduceTimePlacement = "Reduce cooking time";
    static constexpr std::string_view BoosterMessage = "Booster applied. Time reduced by 50%";
    static constexpr std::string_view StartedMessage = "Cook started at: ";

    Oven(OvenUI* ui, CookCompleteUI* completeUI);

    std::string cookTimerPrefix = "Bake finish in: ";
    // The kitchen's current cook length in minutes (it may be lowered while a cook runs).
    std::int32_t cookDurationMin = 180;

    Event<const std::vector<IngredientSaveData>&> OnCookComplete;
    Event<> OnCookCollected;
    Event<> OnCookTimeReduce;
    Event<> OnCookInstantFinish;

    // The ad layer that pays the reduce-time ads; may stay null (no ads: the button never lights).
    void SetAds(AdsManager* ads) { _ads = ads; }
    void Init(int instantFinishPrice, const RecipeDatabase& recipes, const IngredientsDatabase& ingredients);
    void StartCook(const RecipeSO* recipe, const std::vector<IngredientData>& entries);
    void FinishCook();
    // Pays the instant price and finishes; nothing without enough money.
    void InstantFinishCook();
    // Shows a rewarded ad when one is loaded; only this request's reward halves the time left, a
    // failed or early-closed ad leaves it. Nothing without a loaded ad or while an ad is pending.
    void ShowAdsForReduceTime();
    // Takes half of the remaining whole seconds off.
    void ReduceTime();
    void CollectMeal();
    // Every fixed step: the buttons, the time label and the instant price follow the clock.
    void Tick();
    void RefreshButtons();

    bool IsCooking() const { return _file.isCooking; }
    bool NotCooking() const { return !_file.isCooking; }
    bool IsComplete() const { return _file.isComplete; }
    bool IsCookCanBeCollected() const { return _file.canBeCollected; }
    std::int32_t Booster() const { return _file.reducedTime; }
    bool IsAwaitingAd() const { return _awaitingAd; }
    // Seconds left; negative once overdue. Repairs a missing or future start time on the way.
    std::int64_t TimeRemain();
    bool IsReady() { return TimeRemain() <= 0; }
    int InstantFinishPrice();
    const RecipeSO* CookingRecipe() const;
    std::string FormatTime(std::int64_t seconds) const;
    const OvenSave& File() const { return _file; }
    OvenUI* UI() const { return _ui; }
    CookCompleteUI* CompleteUI() const { return _completeUI; }
    OvenUpgrade& Upgrade() { return _upgrade; }
    // The collect bonus slots, in order.
    std::vector<PowerupData>& PowerupRewards() { return _powerupRewards; }
    // The bonus list an oven starts with: its types and order drive the collect bonus.
    static std::vector<PowerupData> DefaultPowerupRewards() {
        return {{PUType::Undo, 3}, {PUType::Shuffle, 3}, {PUType::Hint, 3}, {PUType::ExtraSlot, 2}};
    }

private:
    OvenUI* _ui;
    CookCompleteUI* _completeUI;
    const RecipeDatabase* _recipes = nullptr;
    int _defaultInstantFinishPrice = 500;
    OvenSave _file;
    std::vector<PowerupData> _powerupRewards;
    OvenUpgrade _upgrade;
    SubscriptionBag _subscriptions;
    AdsManager* _ads = nullptr;
    Subscription _adGranted;
    Subscription _adFailed;
    bool _awaitingAd = false;

    void Save() const;
    void EndAdRequest();
};

}  // namespace simmer
