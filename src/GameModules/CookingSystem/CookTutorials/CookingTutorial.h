#pragma once
// The kitchen stage, in two parts around the market stage. First the player enters the kitchen
// and looks into the recipe book; OnEnterKitchen then hands over to the market. Continue() takes
// the player from placing ingredients on the table through starting the oven and a free instant
// finish to the collected meal.
#include <string_view>

#include "GameModules/CookingSystem/CookTutorials/TutorialStep.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class CookTutorialsUI;
class Kitchen;
class TutorialCanvasController;
class TutorialRecipeBook;
class UIElement;
struct IngredientSO;
struct RecipeSO;

class CookingTutorial : public TutorialStep {
public:
    static constexpr std::string_view PlaceHintText = "Let's make {0}! Tap {1} in the fridge.";
    // Shown while the table holds something the meal does not take, with the pointer on it.
    static constexpr std::string_view TakeOffHintText =
        "{0} is not needed for {1}. Tap it on the table to put it back in the fridge.";

    struct Parts {
        CookTutorialsUI* overlays = nullptr;
        Kitchen* kitchen = nullptr;
        // May be null: the recipe-book part is then left out.
        TutorialRecipeBook* book = nullptr;
        // The main menu's way into the kitchen; null in the tab-bar game.
        Button* menuKitchenButton = nullptr;
        TutorialCanvasController* pointer = nullptr;
        // The meal the player is led to cook; null leaves the fridge as it is.
        const RecipeSO* guidedRecipe = nullptr;
    };

    ~CookingTutorial() override;

    void Set(const Parts& parts);
    // The second part, after the market stage.
    void Continue();

    // The kitchen is entered and the book seen: the market stage starts.
    Event<> OnEnterKitchen;

protected:
    void OnBegin() override;

private:
    Parts _parts;
    bool _recipeBookButtonWasShown = false;
    bool _continued = false;
    bool _watchingTable = false;
    // The start-cooking hint is up: the table holds a recipe exactly.
    bool _startShown = false;
    // What the placing hint asks to take off the table; null while it asks to place.
    const IngredientSO* _takeOffShown = nullptr;
    bool _ovenStartedLogged = false;
    SubscriptionBag _stage;
    Subscription _table;

    void EnterKitchenTapped();
    void OpenBookTapped();
    void BookClosed();
    void TableChanged();
    void CookStarted();
    void InstantFinishTapped();
    void OvenCompleted();
    void MealPopupHidden();
    void SetKitchenButtons(bool shown);
    // Owned units in the fridge and on the table together.
    int Owned(const IngredientSO* ingredient);
    // The first ingredient on the table beyond what the guided meal takes; null when none.
    const IngredientSO* ExtraOnTable() const;
    void ShowPlacingHint(const IngredientSO* takeOff);
    // What to put on the table, or (with `takeOff`) what to take off it.
    void SetPlacingText(const IngredientSO* takeOff);
    void TopUpFridge();
    void PointAt(const UIElement* target);
    void ResetPointer();
};

}  // namespace simmer
