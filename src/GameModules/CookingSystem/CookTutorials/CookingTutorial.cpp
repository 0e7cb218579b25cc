/*
 * Leads the player from the kitchen door to a collected meal as a chain of event handlers, where
 * each handler clears the subscriptions in _stage and adds those for the next move. The first half
 * ends when OnEnterKitchen is raised, and the second waits for the owner to call Continue. From
 * then on TableChanged picks between the placing, take-off and start hints until cooking starts.
 * The oven's completion then collects the meal, and hiding its popup ends the step. Set has to
 * come before the step begins, since the handlers work on _parts.
 */
#include "GameModules/CookingSystem/CookTutorials/CookingTutorial.h"

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialsUI.h"
#include "GameModules/CookingSystem/CookTutorials/TutorialRecipeBook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Joins the ingredient names for the hint, passing over entries without an ingredient: three named
// ones read "A, B and C".
std::string ListOfNames(const RecipeSO& recipe) {
    std::string out;
    const std::size_t count = recipe.ingredients.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (recipe.ingredients[i].ingredientSO == nullptr) {
            continue;
        }
        if (!out.empty()) {
            out += i + 1 == count ? " and " : ", ";
        }
        out += recipe.ingredients[i].ingredientSO->naming;
    }
    return out;
}
}  // namespace

CookingTutorial::~CookingTutorial() {
    _stage.Clear();
    _table.Reset();
}

void CookingTutorial::Set(const Parts& parts) {
    _parts = parts;
    // Written now because Continue shows the placing hint without setting its text.
    SetPlacingText(nullptr);
}

// The two texts take their arguments in opposite order: the placing one wants the meal first, the
// take-off one the ingredient. Without a guided recipe the overlay keeps the message it already
// has.
void CookingTutorial::SetPlacingText(const IngredientSO* takeOff) {
    if (_parts.guidedRecipe == nullptr || _parts.overlays == nullptr) {
        return;
    }
    const std::string meal = _parts.guidedRecipe->ClearName();
    _parts.overlays->placeOnTable->message->SetText(
        takeOff == nullptr ? fmt::format(fmt::runtime(PlaceHintText), meal, ListOfNames(*_parts.guidedRecipe))
                           : fmt::format(fmt::runtime(TakeOffHintText), takeOff->naming, meal));
}

const IngredientSO* CookingTutorial::ExtraOnTable() const {
    if (_parts.guidedRecipe == nullptr) {
        return nullptr;
    }
    for (const IngredientData& entry : _parts.kitchen->Table().Ingredients()) {
        // Summed over the whole recipe, so an ingredient listed twice counts with both amounts.
        // With 2 eggs wanted, 3 on the table are reported; an ingredient the meal lacks has 0
        // wanted, so a single unit is enough.
        int wanted = 0;
        for (const IngredientData& part : _parts.guidedRecipe->ingredients) {
            if (part.ingredientSO == entry.ingredientSO) {
                wanted += part.amount;
            }
        }
        if (entry.amount > wanted) {
            return entry.ingredientSO;
        }
    }
    return nullptr;
}

void CookingTutorial::ShowPlacingHint(const IngredientSO* takeOff) {
    _takeOffShown = takeOff;
    // PointAt does nothing for a null target, so without this reset the pointer could stay on the
    // start button or on an item already taken off.
    ResetPointer();
    _parts.overlays->startCooking->Hide();
    SetPlacingText(takeOff);
    _parts.overlays->placeOnTable->Show();
    if (takeOff != nullptr) {
        PointAt(_parts.kitchen->Table().FindUI(takeOff));
    }
}

void CookingTutorial::OnBegin() {
    Log::Info("Tutorial - Cook - Start");
    _continued = false;
    if (_parts.kitchen == nullptr || _parts.overlays == nullptr) {
        EndStep();
        return;
    }
    _parts.overlays->enterKitchen->Show();
    KitchenUI& ui = _parts.kitchen->UI();
    // Read before SetKitchenButtons(false) hides the button; the value decides whether it comes
    // back at the end.
    _recipeBookButtonWasShown = ui.openRecipeBookButton->IsActiveSelf();
    SetKitchenButtons(false);
    if (_parts.menuKitchenButton != nullptr) {
        _parts.menuKitchenButton->SetActive(true);
    }
    _stage += _parts.overlays->enterKitchen->OnClick.Subscribe([this] { EnterKitchenTapped(); });
}

void CookingTutorial::EnterKitchenTapped() {
    _stage.Clear();
    _parts.overlays->enterKitchen->Hide();
    TopUpFridge();
    _parts.kitchen->Show();
    // Kept apart from _stage, which is cleared at every tap, because this subscription has to last
    // until cooking starts. Until Continue sets _continued, TableChanged returns at once.
    _table = _parts.kitchen->Table().OnChange.Subscribe([this] { TableChanged(); });
    _watchingTable = true;
    if (_parts.book == nullptr) {
        OnEnterKitchen.Raise();
        return;
    }
    Log::Info("Tutorial - RecipeBook STARTED");
    _parts.overlays->openRecipeBook->Show();
    _parts.book->SetPageSwitchButtons(false);
    _stage += _parts.overlays->openRecipeBook->OnClick.Subscribe([this] { OpenBookTapped(); });
}

void CookingTutorial::OpenBookTapped() {
    _stage.Clear();
    Log::Info("Tutorial - RecipeBook OPENED");
    _parts.book->ShowBook();
    _parts.overlays->openRecipeBook->Hide();
    _parts.book->SetHint(true);
    PointAt(_parts.book->BookCloseButton());
    _stage += _parts.book->BookClosed().Subscribe([this] { BookClosed(); });
}

void CookingTutorial::BookClosed() {
    // Cleared before OnEnterKitchen is raised, so that anything a listener adds by calling
    // Continue straight away is not wiped here.
    _stage.Clear();
    Log::Info("Tutorial - RecipeBook CLOSED");
    Log::Info("Tutorial - RecipeBook COMPLETE");
    Log::Info("Tutorial - PlaceIngredients START");
    _parts.book->SetPageSwitchButtons(true);
    _parts.book->SetHint(false);
    ResetPointer();
    OnEnterKitchen.Raise();
}

void CookingTutorial::Continue() {
    Log::Info("Kitchen tutorial continued");
    _continued = true;
    _startShown = false;
    _takeOffShown = nullptr;
    // Shown here because TableChanged sees no difference from the state set above when the table
    // is empty, and then switches no hint.
    _parts.overlays->placeOnTable->Show();
    _stage += _parts.kitchen->OnStartCook.Subscribe([this](const RecipeSO*) { CookStarted(); });
    // The table keeps its contents across runs: it may already hold enough.
    TableChanged();
}

void CookingTutorial::TableChanged() {
    if (!_continued || !_watchingTable) {
        return;
    }
    // "Everything is on the table" only once it is: a recipe, amounts and all, so the button the
    // pointer shows is lit. Taking a unit off again goes back to the placing hint. Something the
    // meal does not take would keep it from ever being a recipe, and the placing hint names only
    // what to put on: the hint then points at what to take off.
    const bool ready = _parts.kitchen->TableRecipe() != nullptr;
    const IngredientSO* takeOff = ready ? nullptr : ExtraOnTable();
    if (ready == _startShown && takeOff == _takeOffShown) {
        if (takeOff != nullptr) {
            PointAt(_parts.kitchen->Table().FindUI(takeOff));  // the table's list may have moved it
        }
        return;
    }
    // From here the hint really changes. ShowPlacingHint records takeOff itself, while the ready
    // branch clears _takeOffShown so that the check above matches as long as the start hint stays
    // up.
    _startShown = ready;
    if (!ready) {
        ShowPlacingHint(takeOff);
        return;
    }
    _takeOffShown = nullptr;
    // The player can take units off and put them back, which leads here again; the flag keeps the
    // log to one line.
    if (!_ovenStartedLogged) {
        Log::Info("Tutorial - OVEN STARTED");
        _ovenStartedLogged = true;
    }
    _parts.overlays->placeOnTable->Hide();
    _parts.overlays->startCooking->Show();
    PointAt(_parts.kitchen->UI().startCookButton);
}

void CookingTutorial::CookStarted() {
    // Drops the start-cook subscription, and with the table's gone too, later table changes cannot
    // bring a placing hint back over the cooking.
    _stage.Clear();
    _table.Reset();
    _watchingTable = false;
    ResetPointer();
    _parts.overlays->placeOnTable->Hide();
    _parts.overlays->startCooking->Hide();
    _parts.overlays->instantFinishCooking->Show();
    _stage += _parts.overlays->instantFinishCooking->OnClick.Subscribe([this] { InstantFinishTapped(); });
    _stage += _parts.kitchen->OnCookComplete.Subscribe(
        [this](const RecipeSO*) { _parts.overlays->instantFinishCooking->Hide(); });
    _stage += _parts.kitchen->Oven().OnCookComplete.Subscribe(
        [this](const std::vector<IngredientSaveData>&) { OvenCompleted(); });
}

void CookingTutorial::InstantFinishTapped() {
    _parts.overlays->instantFinishCooking->Hide();
    // The first meal is free: no payment, whatever the balance.
    _parts.kitchen->Oven().FinishCook();
}

void CookingTutorial::OvenCompleted() {
    _stage.Clear();
    Log::Info("Tutorial - OVEN COOK COMPLETE");
    Oven& oven = _parts.kitchen->Oven();
    CookCompleteUI* popup = oven.CompleteUI();
    if (popup != nullptr) {
        // Subscribed before CollectMeal, so the hide cannot be missed however soon it comes.
        _stage += popup->OnHide.Subscribe([this] { MealPopupHidden(); });
    }
    oven.CollectMeal();
    // With no popup on screen there is no hide to wait for, so the stage is closed directly.
    if (popup == nullptr || !popup->IsVisible()) {
        MealPopupHidden();
    }
}

void CookingTutorial::MealPopupHidden() {
    _stage.Clear();
    _parts.kitchen->Hide();
    SetKitchenButtons(true);
    EndStep();
}

void CookingTutorial::SetKitchenButtons(bool shown) {
    KitchenUI& ui = _parts.kitchen->UI();
    // The book's button is there only once the book is: showing it again must not conjure it up.
    ui.openRecipeBookButton->SetActive(shown && _recipeBookButtonWasShown);
    ui.exitKitchenButton->SetActive(shown);
    if (_parts.book != nullptr) {
        _parts.book->SetBuyButtons(shown);
    }
}

int CookingTutorial::Owned(const IngredientSO* ingredient) {
    return _parts.kitchen->Fridge().GetAmount(ingredient) + _parts.kitchen->Table().GetAmount(ingredient);
}

void CookingTutorial::TopUpFridge() {
    if (_parts.guidedRecipe == nullptr) {
        return;
    }
    // Units on the table count as owned, since the table keeps its contents across runs. If the
    // meal takes 3 and one is in the fridge and one on the table, 1 is added; with 3 or more
    // owned, nothing is.
    for (const IngredientData& entry : _parts.guidedRecipe->ingredients) {
        const int missing = entry.amount - Owned(entry.ingredientSO);
        if (entry.ingredientSO != nullptr && missing > 0) {
            _parts.kitchen->Fridge().Add(entry.ingredientSO, missing);
        }
    }
}

void CookingTutorial::PointAt(const UIElement* target) {
    if (_parts.pointer != nullptr && target != nullptr) {
        _parts.pointer->ActivatePointer(*target, TutorialCanvasController::POINTER_DEFAULT);
    }
}

void CookingTutorial::ResetPointer() {
    if (_parts.pointer != nullptr) {
        _parts.pointer->ResetPointer();
    }
}

}  // namespace simmer
