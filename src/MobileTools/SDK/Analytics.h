#pragma once
// The game's analytics: the calls of the four services (Firebase, Adjust, ByteBrew, Facebook) in
// the form their clients take them, and the events the cooking and live-ops modules report, each
// mapped to its service's event. One instance lives for the run (`instance`, null before the
// mobile toolkit starts, so callers check it). Nothing here changes game state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MobileTools/SDK/Adjust/AdjustTokens.h"
#include "platform/services/analytics/IAnalytics.h"

namespace simmer {

enum class ByteBrewProgressionType { Started, Completed, Failed };
enum class ByteBrewAdType { Interstitial, Rewarded };

class Analytics {
public:
    static inline Analytics* instance = nullptr;

    static constexpr std::string_view FirebaseService = "firebase";
    static constexpr std::string_view AdjustService = "adjust";
    static constexpr std::string_view ByteBrewService = "bytebrew";
    static constexpr std::string_view FacebookService = "facebook";
    static constexpr std::string_view LevelsEnvironment = "BasicLevels";
    // A user property travels as this Firebase call with the property's name and value.
    static constexpr std::string_view UserPropertyCall = "set_user_property";

    Analytics(IAnalytics& sink, AdjustTokens tokens);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // ---- the services' own calls ----
    void FirebaseEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    void FirebaseEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    void FirebaseUserProperty(std::string_view name, std::string_view value);
    // An empty token sends nothing.
    void AdjustEvent(std::string_view token);
    void ByteBrewProgression(ByteBrewProgressionType type, std::string_view environment, std::string_view stage);
    void ByteBrewAd(ByteBrewAdType type, std::string_view network, std::string_view adUnit, double revenue);
    void FacebookEvent(std::string_view name);

    // ---- what the game reports (the cooking and live-ops modules call these) ----
    // The kitchen's start of a cook, with or without a matching recipe.
    void CookStarted();
    // The kitchen's cook-complete, with the cooked recipe's saveId: the kitchen's own event, then
    // the recipe's row of the meal table when it has one.
    void MealCooked(std::string_view recipeSaveId, std::string_view recipeName);
    void CookTimeReduced();
    void CookInstantFinish();
    // An ingredient given as a level reward.
    void IngredientRewarded(std::string_view ingredientSaveId, std::string_view ingredientName);
    // A market basket bought, its items in order: the first item without a token ends the list.
    struct BasketItem {
        std::string saveId;
        std::string name;
    };
    void BasketPurchased(const std::vector<BasketItem>& items);
    void AchievementUnlocked(std::string_view achievementName, std::string_view adjustToken);
    // The daily login's OnLogin with the counted day (1..7).
    void DailyLogged(int value);
    // The daily login's OnCollectReward with the collected day's index (0 for day 1).
    // The token sent is collectedTokens[dayIndex - 1], so day 1 sends none.
    void DailyRewardCollected(int dayIndex);
    // A stage of the cooking tutorial ("start", "dailyLogin", … "finish"); a stage without a token
    // sends nothing.
    void CookTutorialStage(std::string_view stage);

    const AdjustTokens& Tokens() const { return _tokens; }
    // Off when the Firebase client could not start: its events are then dropped for the run.
    void SetFirebaseAvailable(bool available) { _firebaseAvailable = available; }
    bool FirebaseAvailable() const { return _firebaseAvailable; }

private:
    IAnalytics& _sink;
    AdjustTokens _tokens;
    bool _firebaseAvailable = true;
};

}  // namespace simmer
