/*
 * Joins the fridge, the table, the oven and their screen, and passes what happens in one on to the
 * others. Taps move units between the two inventories, and a start hands the table's contents to
 * the oven and empties the table. The oven's own events come back through subscriptions made in
 * Init and go out again as the kitchen's events. Init has to run before the first Show or step,
 * and FixedStep then keeps the start button and the oven current, whether the kitchen is open or
 * closed.
 */
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"

#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUI.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/ui/Button.h"
#include "utilities/Log.h"

namespace simmer {

Kitchen::Kitchen(KitchenUI& ui, CookCompleteUI* completeUI, Button* showButton)
    : _ui(ui),
      _showButton(showButton),
      _fridge(FridgeId, ui.fridgeList),
      _table(TableId, ui.tableList),
      _oven(ui.ovenUI, completeUI) {}

// The handlers capture this kitchen, so they are dropped before its members go.
Kitchen::~Kitchen() {
    _subscriptions.Clear();
}

// Run once: each call adds all the subscriptions again. The recipes and the market are kept as
// pointers, so they must outlive the kitchen. A null market hides its button instead of leaving
// one that does nothing.
void Kitchen::Init(const RecipeDatabase& recipes, const IngredientsDatabase& ingredients, Market* market,
                   int cookDurationMin, int instantFinishPrice) {
    _recipes = &recipes;
    _market = market;
    _cookDurationMin = cookDurationMin;
    _fridge.Init(ingredients);
    _table.Init(ingredients);
    _oven.cookDurationMin = cookDurationMin;
    _oven.Init(instantFinishPrice, recipes, ingredients);
    _subscriptions += _oven.OnCookComplete.Subscribe(
        [this](const std::vector<IngredientSaveData>& entries) { CookComplete(entries); });
    _subscriptions += _oven.OnCookTimeReduce.Subscribe([this] { OnCookTimeReduced.Raise(); });
    _subscriptions += _oven.OnCookInstantFinish.Subscribe([this] { OnCookInstantFinish.Raise(); });
    _subscriptions += _ui.OnStartCook.Subscribe([this] { StartCook(); });
    if (_showButton != nullptr) {
        _subscriptions += _showButton->onClick.Subscribe([this] { Show(); });
    }
    _subscriptions += _ui.exitKitchenButton->onClick.Subscribe([this] { Hide(); });
    if (_market != nullptr) {
        _subscriptions += _ui.marketButton->onClick.Subscribe([this] { _market->Show(); });
    } else {
        _ui.marketButton->SetActive(false);
    }
    _subscriptions += _table.OnChange.Subscribe([this] { _ui.tableHint->SetActive(_table.IsEmpty()); });
    // Starts closed, by the same path as the exit button.
    Hide();
}

void Kitchen::Show() {
    if (_market != nullptr) {
        _market->Preload();
    }
    _open = true;
    _table.Show();
    _fridge.Show();
    _ui.Show();
    _ui.tableHint->SetActive(_table.IsEmpty());
    // Item taps are listened to only while the kitchen is open; Hide drops both subscriptions.
    _fridgeTaps = _fridge.OnClick.Subscribe([this](const IngredientData& entry) { TryMoveFromFridge(entry); });
    _tableTaps = _table.OnClick.Subscribe([this](const IngredientData& entry) { TryMoveFromTable(entry); });
    if (InventoryUI* list = _fridge.UI()) {
        if (list->emptyMessage != nullptr) {
            list->emptyMessage->SetActive(_fridge.IsEmpty());
        }
        if (list->emptyMessageInMarket != nullptr) {
            list->emptyMessageInMarket->SetActive(false);
        }
    }
    _oven.RefreshButtons();
    RefreshStartButton();
}

void Kitchen::Hide() {
    _open = false;
    _fridge.Hide();
    _ui.Hide();
    _fridgeTaps.Reset();
    _tableTaps.Reset();
}

Button* Kitchen::HideButton() const {
    return _ui.exitKitchenButton;
}

// Moves one unit. The order matters: the start position is read while the source entry still
// exists, the unit is added before the target is looked up so that there is an entry to fly to,
// and the removal comes last.
void Kitchen::Move(Inventory& from, Inventory& to, const IngredientData& entry) {
    if (entry.ingredientSO == nullptr) {
        return;
    }
    IngredientUI* source = from.FindUI(entry.ingredientSO);
    const bool hasSource = source != nullptr;
    const Vec2 start = hasSource ? source->Position() : Vec2{};
    to.Add(entry.ingredientSO, 1);
    IngredientUI* target = to.FindUI(entry.ingredientSO);
    if (_ui.animations) {
        _ui.animations->MoveAnimation(entry, hasSource, start, target, moveToTableDuration);
    }
    from.Remove(entry.ingredientSO, 1);
    OnChangeIgredients.Raise();
}

void Kitchen::TryMoveFromFridge(const IngredientData& entry) {
    Move(_fridge, _table, entry);
}

void Kitchen::TryMoveFromTable(const IngredientData& entry) {
    Move(_table, _fridge, entry);
    _fridge.HideEmptyMessages();
}

void Kitchen::RefreshStartButton() {
    if (_oven.IsCooking() || _oven.IsComplete()) {
        _ui.HideCookButton();
        return;
    }
    _ui.ShowCookButton();
    _ui.SetInteractable(TableRecipe() != nullptr);
}

const RecipeSO* Kitchen::TableRecipe() const {
    const std::vector<IngredientData> onTable = _table.Ingredients();
    const RecipeSO* candidate = _recipes != nullptr ? _recipes->TryFind(onTable) : nullptr;
    // A recipe of 2 + 1 units totals 3. With one extra unit on the table the sum is 4, so the
    // result is null and the button stays unlit.
    long long units = 0;
    for (const IngredientData& entry : onTable) {
        units += entry.amount;
    }
    // Exactly the candidate and nothing else: its entries matched, so equal totals leave no extras.
    return candidate != nullptr && units == candidate->TotalUnits() ? candidate : nullptr;
}

void Kitchen::StartCook() {
    const std::vector<IngredientData> onTable = _table.Ingredients();
    const RecipeSO* recipe = _recipes != nullptr ? _recipes->TryFind(onTable) : nullptr;
    _oven.cookDurationMin = _cookDurationMin;
    // The oven gets the local copy of the contents before the table is cleared. The recipe may be
    // null here, and the oven then stores an empty recipe id.
    _oven.StartCook(recipe, onTable);
    _table.Clear();
    _ui.tableHint->SetActive(true);
    _ui.HideCookButton();
    OnStartCook.Raise(recipe);
}

// Works from the oven's saved entries, as the table was emptied at the start. Without a match only
// a warning is logged and OnCookComplete is not raised.
void Kitchen::CookComplete(const std::vector<IngredientSaveData>& entries) {
    const RecipeSO* recipe = _recipes != nullptr ? _recipes->TryFind(entries) : nullptr;
    if (recipe == nullptr) {
        Log::Warning(NullMealMessage);
        return;
    }
    OnCookComplete.Raise(recipe);
}

// Only the fox needs the open screen and `deltaTime`. The oven reads the clock itself, so a meal
// can finish behind a closed kitchen.
void Kitchen::FixedStep(float deltaTime) {
    if (_open && _ui.foxBlink) {
        _ui.foxBlink->FixedStep(deltaTime);
    }
    RefreshStartButton();
    _oven.Tick();
}

}  // namespace simmer
