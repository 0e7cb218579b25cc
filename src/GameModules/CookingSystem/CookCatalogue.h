#pragma once
// The cooking content read from assets/cooking/ at start-up: ingredients, recipes, the
// configuration, the market's goods and the tutorial's level rewards. Everything is validated
// while loading: a bad entry or setting is logged with its file and field and left out (a setting
// keeps its default), and the rest loads. Only a file that cannot be read at all, or one left
// without any ingredient or recipe, fails the whole catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelReward.h"
#include "GameModules/CookingSystem/CookMarkets/MarketStorageSO.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "GameModules/CookingSystem/CookSO.h"

namespace simmer {

class IAssets;

class CookCatalogue {
public:
    static constexpr std::string_view IngredientsPath = "cooking/ingredients.json";
    static constexpr std::string_view RecipesPath = "cooking/recipes.json";
    static constexpr std::string_view ConfigPath = "cooking/cook.json";

    CookCatalogue() = default;
    CookCatalogue(const CookCatalogue&) = delete;
    CookCatalogue& operator=(const CookCatalogue&) = delete;

    // Reads the three files; false with the reason when nothing usable is left, leaving the
    // catalogue empty. `quiet` leaves out the lines about skipped entries (for a second reader of
    // the same files).
    bool Load(const IAssets& assets, std::string& error, bool quiet = false);
    // The same from texts (tests and tools).
    bool LoadTexts(std::string_view ingredients, std::string_view recipes, std::string_view config, std::string& error,
                   bool quiet = false);

    IngredientsDatabase ingredients;
    RecipeDatabase recipes;
    CookSO config;
    MarketStorageSO marketStorage;
    std::vector<LevelReward> tutorialLevelRewards;

private:
    void Reset();
};

}  // namespace simmer
