/*
 * Walks the player through one purchase in the market. After the overlay is tapped, the goods are
 * shown, the balance is raised if it cannot cover one unit, and a routine leaves just the first
 * item enabled and points at it. Adding that item moves the pointer to the buy button, and buying
 * it ends the step after a short delay. The tabs, dimmers, close button and items changed on the
 * way are put back by Bought and Finish, so a new change to the screen needs its undo there.
 */
#include "GameModules/CookingSystem/CookTutorials/MarketTutorial.h"

#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketIngredientUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"
#include "platform/core/Services.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "shell/currencies/CurrenciesController.h"

namespace simmer {

MarketTutorial::MarketTutorial() : _routines(Services().routines) {}

MarketTutorial::~MarketTutorial() {
    // The routine and the delayed call both work on this object, so neither may outlive it.
    _routines.StopAll();
    _close.Stop();
}

void MarketTutorial::Set(CookTutorialUI* overlay, Market* market, TutorialCanvasController* pointer) {
    _overlay = overlay;
    _market = market;
    _pointer = pointer;
}

void MarketTutorial::OnBegin() {
    // With no market, overlay or tabs there is nothing to guide, and the step ends at once so the
    // chain can go on.
    if (_market == nullptr || _overlay == nullptr || _market->UI().tabs.empty()) {
        EndStep();
        return;
    }
    _overlay->Show();
    _market->UI().HideTabs();
    _overlayTap = _overlay->OnClick.Subscribe([this] { OverlayTapped(); });
}

void MarketTutorial::OverlayTapped() {
    _overlayTap.Reset();
    _overlay->Hide();
    MarketUI& ui = _market->UI();
    ui.dimmBehindIngredients->SetActive(true);
    ui.dimmBasket->SetActive(true);
    // The tab the player last had open (All after a start), not the rightmost one.
    _market->Display(_market->LastDisplayType());
    if (_market->list.empty()) {
        // A tab with no goods would leave nothing to buy.
        _market->Display(IngredientType::All);
    }
    // Closing the market half-way would leave the stage without its purchase.
    SetCloseButton(false);
    if (!_market->list.empty()) {
        // A tap puts one unit into the basket, and the basket charges per unit: top up to that,
        // not to the recipe amount the goods list carries.
        const IngredientData oneUnit{1, _market->list.front().ingredientSO};
        const int price = static_cast<int>(oneUnit.TotalPrice());
        const int balance = CurrenciesController::Get(CurrencyType::Money);
        // Adds just the shortfall: a price of 50 with a balance of 30 adds 20, and a balance of 50
        // or more is left alone.
        if (balance < price) {
            CurrenciesController::Add(CurrencyType::Money, price - balance);
        }
    }
    _added = _market->OnAddToBasket.Subscribe([this](MarketIngredientUI& item) { AddedToBasket(item); });
    _bought = _market->OnBuy.Subscribe([this](const std::vector<IngredientData>&) { Bought(); });
    _routines.Start(OfferFirstItem());
}

// Waiting for spawning to end matters as much as having an item: goods that appear after the
// routine's loop would stay enabled.
bool MarketTutorial::ItemsReady() const {
    const MarketUI& ui = _market->UI();
    return !ui.IsSpawning() && !ui.items.empty();
}

Routine MarketTutorial::OfferFirstItem() {
    // The goods may still be appearing one per frame; the first item is the one the list starts with.
    co_await WaitUntil{[&] { return ItemsReady(); }};
    const std::vector<MarketIngredientUI*>& items = _market->UI().items;
    _first = items.front();
    for (MarketIngredientUI* item : items) {
        if (item != _first) {
            item->Disable();
        }
    }
    co_await WaitSeconds{PointDelay};
    if (_pointer != nullptr && _first != nullptr) {
        _pointer->ActivatePointer(*_first->clickButton, TutorialCanvasController::POINTER_DEFAULT);
    }
}

void MarketTutorial::AddedToBasket(MarketIngredientUI& item) {
    // Other items do not move the stage on; the address is compared because _first is the very
    // widget the routine picked.
    if (&item != _first) {
        return;
    }
    _added.Reset();
    // The routine may still be in its PointDelay wait, and would afterwards pull the pointer from
    // the buy button back to the item.
    _routines.StopAll();
    MarketUI& ui = _market->UI();
    ui.dimmIngredients->SetActive(true);
    if (_pointer != nullptr) {
        _pointer->ActivatePointer(*ui.basketUI->buyButton, TutorialCanvasController::POINTER_DEFAULT);
    }
    ui.dimmBehindIngredients->SetActive(false);
    ui.dimmBasket->SetActive(false);
    item.Disable();
}

void MarketTutorial::Bought() {
    _bought.Reset();
    _added.Reset();
    _routines.StopAll();
    MarketUI& ui = _market->UI();
    ui.dimmIngredients->SetActive(false);
    ui.dimmBehindIngredients->SetActive(false);
    ui.dimmBasket->SetActive(false);
    if (_pointer != nullptr) {
        _pointer->ResetPointer();
    }
    SetCloseButton(true);
    // Undoes the Disable calls of the routine and of AddedToBasket.
    for (MarketIngredientUI* item : ui.items) {
        item->Enable();
    }
    // Without a tween engine there is nothing to time the delay, so the step finishes immediately
    // instead of hanging.
    if (TweenEngine* tweens = Services().tweens) {
        _close = tweens->DelayedCall(CloseDelay, [this] { Finish(); });
    } else {
        Finish();
    }
}

void MarketTutorial::Finish() {
    MarketUI& ui = _market->UI();
    if (_pointer != nullptr && ui.CloseButton() != nullptr) {
        _pointer->ActivatePointer(*ui.CloseButton(), TutorialCanvasController::POINTER_DEFAULT);
    }
    ui.dimmAll->SetActive(true);
    if (_pointer != nullptr) {
        _pointer->ResetPointer();
    }
    ui.dimmAll->SetActive(false);
    // Counterpart of HideTabs in OnBegin; done before EndStep, so the market is whole again when
    // the next stage starts.
    ui.ShowTabs();
    EndStep();
}

void MarketTutorial::SetCloseButton(bool shown) {
    if (Button* close = _market->UI().CloseButton()) {
        close->SetActive(shown);
    }
}

}  // namespace simmer
