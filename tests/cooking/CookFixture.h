#pragma once
// A small world for the cooking logic: memory preferences, a seeded random source, tweens and
// routines, the real assets and the shipped cooking catalogue, plus a tiny catalogue written in
// the test for the cases that need exact content.
#include <memory>
#include <string>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "shell/currencies/CurrenciesController.h"
#include "utilities/GameTime.h"
#include "utilities/MainThreadQueue.h"
#include "utilities/Random.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer::test {

// Eggs, Milk, Butter (Protein, Other, Other), and the recipes
// "1. Omelette" {Eggs x2, Milk x1} and "2. Buttered Eggs" {Eggs x2, Butter x1}.
inline constexpr const char* TinyIngredients = R"({"ingredients":[
  {"name":"Eggs","icon":"🥚","type":"Protein","price":5},
  {"name":"Milk","icon":"🥛","type":"Other","price":7},
  {"name":"Butter","icon":"🧈","type":"Other"}]})";
inline constexpr const char* TinyRecipes = R"({"recipes":[
  {"name":"1. Omelette","icon":"🍳","ingredients":[{"ingredient":"Eggs","amount":2},{"ingredient":"Milk","amount":1}]},
  {"name":"2. Buttered Eggs","icon":"🍳","ingredients":[{"ingredient":"Eggs","amount":2},{"ingredient":"Butter","amount":1}]}]})";
inline constexpr const char* TinyConfig = R"({"randomLevelReward":[{"ingredient":"Milk","amount":3}]})";

class CookWorld {
public:
    CookWorld();
    ~CookWorld();
    CookWorld(const CookWorld&) = delete;
    CookWorld& operator=(const CookWorld&) = delete;

    void Frames(int count);
    // Money and coins in a store of their own (the record store in a temporary folder).
    void StartCurrencies(int money);

    const IngredientSO& Ingredient(const std::string& id) const;

    GameTime time;
    // 2026-03-02 10:00 local.
    FakeWallClock clock;
    Random random{11};
    MainThreadQueue mainThread;
    MemoryPreferences prefs;
    std::unique_ptr<AssetFolder> assets;
    TweenEngine tweens;
    RoutineRunner routines;
    PlatformServices services;
    CookCatalogue tiny;
    std::unique_ptr<DataFolder> dataFolder;
    std::unique_ptr<CurrenciesController> currencies;

private:
    std::string _dir;
};

}  // namespace simmer::test
