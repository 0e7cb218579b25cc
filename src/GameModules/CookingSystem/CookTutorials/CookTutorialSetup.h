#pragma once
// The cooking tutorial's authored content (assets/cooking/tutorial.json):
//   {"guidedRecipe": "5. Pancakes",
//    "lockedTabs": ["MarketTab", ...], "hiddenObjects": ["FortuneWheelButton", ...]}
// The guided recipe is the meal the player is led to cook: entering the kitchen tops the fridge up
// to its ingredients. Tabs stay locked and objects hidden (found by name) until the tutorial is done.
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class IAssets;
class RecipeDatabase;
struct RecipeSO;

struct CookTutorialSetup {
    static constexpr std::string_view AssetPath = "cooking/tutorial.json";

    const RecipeSO* guidedRecipe = nullptr;
    std::vector<std::string> lockedTabs;
    std::vector<std::string> hiddenObjects;

    // A missing file is no error (nothing is locked, hidden or topped up); one that is not a JSON
    // object is. A bad field is logged and left out alone.
    static bool Load(const IAssets& assets, const RecipeDatabase& recipes, CookTutorialSetup& out, std::string& error);
    static bool LoadText(std::string_view text, const RecipeDatabase& recipes, CookTutorialSetup& out,
                         std::string& error);
};

}  // namespace simmer
