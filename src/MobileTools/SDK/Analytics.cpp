/*
 * Maps what the game reports to events of four services and hands them to one sink as a service
 * name, an event name and parameters. The gameplay methods find a token by save id, stage or
 * position and send it through AdjustEvent, which ignores an empty one. Firebase calls pass
 * through a single gate that drops them while the client is unavailable. Nothing is queued, so a
 * dropped event is not sent later.
 */
#include "MobileTools/SDK/Analytics.h"

#include "utilities/Log.h"

namespace simmer {

namespace {
std::string_view ToText(ByteBrewProgressionType type) {
    switch (type) {
        case ByteBrewProgressionType::Started:
            return "started";
        case ByteBrewProgressionType::Completed:
            return "completed";
        case ByteBrewProgressionType::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators, since the switch handles all three.
    return "started";
}
}  // namespace

// Only a reference to the sink is kept, so the sink must outlive this object. The constructor
// doesn't set instance.
Analytics::Analytics(IAnalytics& sink, AdjustTokens tokens) : _sink(sink), _tokens(std::move(tokens)) {}

Analytics::~Analytics() {
    // Clears the pointer only when it refers to this object, so destroying a second one doesn't
    // unregister the live one.
    if (instance == this) {
        instance = nullptr;
    }
}

void Analytics::FirebaseEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (!_firebaseAvailable) {
        return;
    }
    _sink.Track({std::string(FirebaseService), std::string(name), std::move(parameters)});
}

void Analytics::FirebaseEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    FirebaseEvent(name, {{std::string(parameter), value}});
}

void Analytics::FirebaseUserProperty(std::string_view name, std::string_view value) {
    // Goes through FirebaseEvent so that user properties are dropped too while Firebase is
    // unavailable.
    FirebaseEvent(UserPropertyCall, {{"name", std::string(name)}, {"value", std::string(value)}});
}

void Analytics::AdjustEvent(std::string_view token) {
    if (token.empty()) {
        return;
    }
    _sink.Track({std::string(AdjustService), std::string(token), {}});
}

void Analytics::ByteBrewProgression(ByteBrewProgressionType type, std::string_view environment,
                                    std::string_view stage) {
    _sink.Track({std::string(ByteBrewService),
                 "progression",
                 {{"type", std::string(ToText(type))},
                  {"environment", std::string(environment)},
                  {"stage", std::string(stage)}}});
}

void Analytics::ByteBrewAd(ByteBrewAdType type, std::string_view network, std::string_view adUnit, double revenue) {
    _sink.Track({std::string(ByteBrewService),
                 "ad",
                 {{"type", std::string(type == ByteBrewAdType::Interstitial ? "interstitial" : "rewarded")},
                  {"network", std::string(network)},
                  {"adUnit", std::string(adUnit)},
                  {"revenue", revenue}}});
}

void Analytics::FacebookEvent(std::string_view name) {
    _sink.Track({std::string(FacebookService), std::string(name), {}});
}

void Analytics::CookStarted() {
    AdjustEvent(_tokens.cookStarted);
}

void Analytics::MealCooked(std::string_view recipeSaveId, std::string_view recipeName) {
    AdjustEvent(_tokens.mealCooked);
    // The key is copied into a std::string because the map's default comparator takes no
    // string_view.
    const auto it = _tokens.mealTokens.find(std::string(recipeSaveId));
    if (it == _tokens.mealTokens.end()) {
        return;
    }
    // A recipe with a row can send two events, the general one above and its own; without a row,
    // only the first goes out and no log line is written.
    AdjustEvent(it->second);
    Log::Info("ADJUST: Cook complete - " + std::string(recipeName));
}

void Analytics::CookTimeReduced() {
    AdjustEvent(_tokens.cookTimeReduced);
}

void Analytics::CookInstantFinish() {
    AdjustEvent(_tokens.cookInstantFinish);
}

void Analytics::CookTutorialStage(std::string_view stage) {
    const auto it = _tokens.cookTutorialTokens.find(std::string(stage));
    if (it != _tokens.cookTutorialTokens.end()) {
        AdjustEvent(it->second);
    }
}

void Analytics::IngredientRewarded(std::string_view ingredientSaveId, std::string_view ingredientName) {
    const auto it = _tokens.ingredientTokens.find(std::string(ingredientSaveId));
    if (it == _tokens.ingredientTokens.end()) {
        return;
    }
    AdjustEvent(it->second);
    Log::Info("ADJUST: Ingredient Purchased - " + std::string(ingredientName));
}

void Analytics::BasketPurchased(const std::vector<BasketItem>& items) {
    for (const BasketItem& item : items) {
        const auto it = _tokens.ingredientTokens.find(item.saveId);
        if (it == _tokens.ingredientTokens.end()) {
            // Given tokens for A and C alone, a basket of A, B, C sends A and stops at B.
            return;
        }
        AdjustEvent(it->second);
        Log::Info("ADJUST: Ingredient Purchased - " + item.name);
    }
}

void Analytics::AchievementUnlocked(std::string_view achievementName, std::string_view adjustToken) {
    AdjustEvent(adjustToken);
    Log::Info("ADJUST: achivement unlocked - " + std::string(achievementName));
}

void Analytics::DailyLogged(int value) {
    // The value is the list position itself, so with three tokens 0 to 2 send and 3 returns.
    if (value < 0 || value >= static_cast<int>(_tokens.loginDays.size())) {
        return;
    }
    AdjustEvent(_tokens.loginDays[static_cast<std::size_t>(value)]);
    Log::Info("ADJUST: daily logged - " + std::to_string(value));
}

void Analytics::DailyRewardCollected(int dayIndex) {
    const int value = dayIndex - 1;
    // A dayIndex of 0 gives -1 and is turned away here, before the cast could make it a huge
    // index.
    if (value < 0 || value >= static_cast<int>(_tokens.collectedTokens.size())) {
        return;
    }
    AdjustEvent(_tokens.collectedTokens[static_cast<std::size_t>(value)]);
    Log::Info("ADJUST: daily login collected - " + std::to_string(value));
}

}  // namespace simmer
