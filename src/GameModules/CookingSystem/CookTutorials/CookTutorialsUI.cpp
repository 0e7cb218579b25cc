/*
 * Creates the tutorial's overlays as children of one stretched container and keeps a pointer to
 * each, so the stages can show and hide them by role. The overlays start hidden, and nothing here
 * decides their order: the stages do. All() is the one list that HideAll() walks.
 */
#include "GameModules/CookingSystem/CookTutorials/CookTutorialsUI.h"

#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"

namespace simmer {

namespace {
using Look = CookTutorialUI::Look;
using Place = CookTutorialUI::Place;
}  // namespace

CookTutorialsUI::CookTutorialsUI() : UIElement(std::string(ObjectName)) {
    Stretch();
    // The child is owned by this element; the members filled below only point to it.
    const auto add = [this](const char* name, Look look) { return &AddChild<CookTutorialUI>(name, look); };
    dailyLogin = add("DailyLoginTutorial", {"A gift is waiting for you! Collect your first daily reward.",
                                            "Open the gift", Place::Middle, true});
    enterKitchen = add("EnterKitchenTutorial", {"Your fridge has its first ingredients. Let's cook something tasty!",
                                                "Go to the kitchen", Place::Middle, true});
    openRecipeBook = add("OpenRecipeBookTutorial", {"Every meal starts in the recipe book. Let's take a look inside.",
                                                    "Open the book", Place::Middle, true});
    market = add("MarketTutorial", {"The market sells everything a cook needs. Let's buy your first ingredient!",
                                    "Go to the market", Place::Middle, true});
    // An empty button text together with dimmed = false makes a hint that waits for the player's
    // own action on the screen below. This wording is the fallback: CookingTutorial::Set replaces
    // it when there is a guided recipe. Its 4 has to agree with
    // CookingTutorial::IngredientsToPlace.
    placeOnTable = add("PlaceOnTableTutorial",
                       {"Tap 4 different ingredients in the fridge to put them on the table.", "", Place::Top, false});
    startCooking = add("StartCookingTutorial",
                       {"Everything is on the table. Tap the button to start cooking!", "", Place::Top, false});
    instantFinishCooking =
        add("InstantFinishTutorial", {"Good meals take time, but the first one is on the house: finish it right now!",
                                      "Finish for free", Place::Bottom, true});
    achievementTab = add("AchievementTabTutorial",
                         {"Cooked meals earn trophies. Open the achievements tab.", "", Place::Bottom, false});
    achievementPage =
        add("AchievementPageTutorial", {"Here are the trophies you can win.", "Show me", Place::Middle, true});
    achievementList = add("AchievementListTutorial",
                          {"Cook more meals to fill the list and collect the rewards.", "Got it", Place::Middle, true});
}

// Returns a fresh vector on each call, in the order of creation. An overlay added to the
// constructor must be added here too, or HideAll() will pass it by.
std::vector<CookTutorialUI*> CookTutorialsUI::All() const {
    return {dailyLogin,   enterKitchen,         openRecipeBook, market,          placeOnTable,
            startCooking, instantFinishCooking, achievementTab, achievementPage, achievementList};
}

void CookTutorialsUI::HideAll() {
    for (CookTutorialUI* overlay : All()) {
        // Overlays that are already hidden are skipped, so Hide() runs just for those on screen.
        if (overlay->IsVisible()) {
            overlay->Hide();
        }
    }
}

}  // namespace simmer
