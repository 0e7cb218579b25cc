/*
 * Turns game events into analytics calls by subscribing small handlers that pass on ids, names and
 * counts. The two sources are joined differently: the login module announces itself through a
 * static event caught in Awake, while the cooking root is looked for each frame in Update until it
 * has started. Both paths end in a Connect overload, and the subscriptions they make are kept in
 * one bag on the component.
 */
#include "MobileTools/GameAnalyticsLink.h"

#include <string>
#include <vector>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "MobileTools/SDK/Analytics.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace simmer {

// The handlers hold `analytics` by reference, so it must outlive the subscriptions put in `into`.
// Each part of the cook may be null and is then skipped; the parts are read only here, so one that
// appears later is not joined. A second call with the same cook would report each event twice.
void GameAnalyticsLink::Connect(Analytics& analytics, Cook& cook, SubscriptionBag& into) {
    if (Kitchen* kitchen = cook.kitchen()) {
        into += kitchen->OnCookComplete.Subscribe([&analytics](const RecipeSO* recipe) {
            if (recipe != nullptr) {
                analytics.MealCooked(recipe->saveId, recipe->naming);
            }
        });
        into += kitchen->OnStartCook.Subscribe([&analytics](const RecipeSO*) { analytics.CookStarted(); });
        into += kitchen->OnCookTimeReduced.Subscribe([&analytics] { analytics.CookTimeReduced(); });
        into += kitchen->OnCookInstantFinish.Subscribe([&analytics] { analytics.CookInstantFinish(); });
    }
    if (LevelRewards* rewards = cook.levelRewards()) {
        into += rewards->OnReward.Subscribe([&analytics](const IngredientData& reward) {
            if (reward.ingredientSO != nullptr) {
                analytics.IngredientRewarded(reward.ingredientSO->saveId, reward.ingredientSO->naming);
            }
        });
    }
    if (Market* market = cook.market()) {
        // One report per purchase, not per ingredient. Entries without an ingredient are left out,
        // so the list sent can be shorter than the basket, or empty.
        into += market->OnBuy.Subscribe([&analytics](const std::vector<IngredientData>& basket) {
            std::vector<Analytics::BasketItem> items;
            items.reserve(basket.size());
            for (const IngredientData& entry : basket) {
                if (entry.ingredientSO != nullptr) {
                    items.push_back({entry.ingredientSO->saveId, entry.ingredientSO->naming});
                }
            }
            analytics.BasketPurchased(items);
        });
    }
    if (Achievements* achievements = cook.achievements()) {
        into += achievements->OnUnlock.Subscribe([&analytics](const AchievementsData& goal) {
            analytics.AchievementUnlocked(goal.nameLabel, goal.adjustToken);
        });
    }
}

// Adding 1 undoes the module's shift: collecting the cell at index 0 is announced as -1 and
// reported as 0.
void GameAnalyticsLink::Connect(Analytics& analytics, DailyLoginModule& dailyLogin, SubscriptionBag& into) {
    into += dailyLogin.OnLogin.Subscribe([&analytics](int logins) { analytics.DailyLogged(logins); });
    // The module announces the collected cell's index minus one; analytics takes the day index.
    into +=
        dailyLogin.OnCollectReward.Subscribe([&analytics](int value) { analytics.DailyRewardCollected(value + 1); });
}

void GameAnalyticsLink::Awake() {
    // The event is static, so it can be joined before any module exists. Analytics must already be
    // there when a module announces itself: this handler does not try again.
    _subscriptions += DailyLoginModule::OnInitialising.Subscribe([this](DailyLoginModule& module) {
        if (Analytics::instance != nullptr) {
            Connect(*Analytics::instance, module, _subscriptions);
        }
    });
}

void GameAnalyticsLink::Update(float /*dt*/) {
    // The flag keeps the cook from being connected again on later frames. While analytics is
    // missing the flag stays false, so the next frame tries again.
    if (_cookConnected || Analytics::instance == nullptr) {
        return;
    }
    GameObject* object = GetScene().Find(std::string("Game/") + std::string(Cook::ObjectName));
    Cook* cook = object != nullptr ? object->GetComponent<Cook>() : nullptr;
    // Waits for the start, not just for the component to be found, because Connect reads the
    // cook's parts once.
    if (cook != nullptr && cook->IsStarted()) {
        Connect(*Analytics::instance, *cook, _subscriptions);
        _cookConnected = true;
    }
}

GameAnalyticsLink* StartGameAnalytics(Application& app) {
    return app.World()
        .CreateGameObject(GameAnalyticsLink::ObjectName, app.World().Find("Game"))
        ->AddComponent<GameAnalyticsLink>();
}

}  // namespace simmer
