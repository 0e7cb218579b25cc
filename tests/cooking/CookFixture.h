#pragma once
// A small world for the cooking logic: memory preferences, a seeded random source, tweens and
// routines, the real assets and the shipped cooking catalogue, plus a tiny catalogue written in
// the test for the cases that need exact content.
#include <memory>
#include <string>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "platform/core/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/MemoryPreferences.h"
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

    const IngredientSO& Ingredient(const std::string& id) const;

    GameTime time;
    Random random{11};
    MainThreadQueue mainThread;
    MemoryPreferences prefs;
    std::unique_ptr<AssetFolder> assets;
    TweenEngine tweens;
    RoutineRunner routines;
    PlatformServices services;
    CookCatalogue tiny;
};

}  // namespace simmer::test
