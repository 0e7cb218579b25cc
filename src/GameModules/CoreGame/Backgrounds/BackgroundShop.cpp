/*
 * Ties the player's stored record, the catalogue, the popup and the menu pictures together. Start
 * loads the record and wires the show button; after that, a card click changes the record, stores
 * it and refreshes cards and pictures from it. The record is the single source of what is owned
 * and selected, and the cards only mirror it through Bind.
 */
#include "GameModules/CoreGame/Backgrounds/BackgroundShop.h"

#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopItemUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopUI.h"
#include "GameModules/CoreGame/Backgrounds/MenuBackgroundView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"

namespace simmer::CoreGame::Backgrounds {

BackgroundShop::BackgroundShop(const BackgroundShopSO& catalogue, BackgroundShopUI& shopUI, Button* button)
    : ui(shopUI), notEnoughCoins(shopUI.notEnoughCoins), so(catalogue), showButton(button) {}

BackgroundShop::~BackgroundShop() = default;

void BackgroundShop::Start() {
    BackgroundFile fresh;
    if (!so.backgrounds.empty()) {
        fresh.selectedID = so.backgrounds.front().saveId;
        fresh.ownedBackgrounds.push_back(fresh.selectedID);
    }
    // The fresh record serves both as the whole record on a first run and as the fallback handed
    // to Load. With an empty catalogue it owns and selects nothing.
    file = PreferenceRecord::Exists(BackgroundFile::Key) ? PreferenceRecord::Load(BackgroundFile::Key, fresh) : fresh;
    Store();
    if (notEnoughCoins != nullptr) {
        notEnoughCoins->Hide();
    }
    ui.Hide();
    if (showButton != nullptr) {
        _subscriptions += showButton->onClick.Subscribe([this] { Show(); });
    }
    // The chosen background is on the menu from the first frame, not only once the shop opens.
    ApplyBackground();
}

void BackgroundShop::Show() {
    Refresh();
    ui.Show();
}

void BackgroundShop::ApplyBackground() {
    // An id the catalogue no longer holds gives null here, and the views then keep the picture
    // they had.
    if (const BackgroundData* selected = Selected()) {
        for (MenuBackgroundView* view : background) {
            view->SetSprite(selected->sprite);
        }
    }
}

void BackgroundShop::Refresh() {
    ApplyBackground();
    // The cards are kept while the catalogue's size is unchanged: a click refreshes the grid, and
    // destroying the card whose button is still raising its click would pull it from under it.
    if (ui.items.size() != so.backgrounds.size()) {
        ui.ClearItems();
        for (std::size_t i = 0; i < so.backgrounds.size(); ++i) {
            BackgroundShopItemUI& item = ui.AddItem();
            _subscriptions += item.OnClick.Subscribe([this](BackgroundShopItemUI& clicked) { OnItemClick(clicked); });
        }
    }
    for (std::size_t i = 0; i < so.backgrounds.size(); ++i) {
        const BackgroundData& data = so.backgrounds[i];
        ui.items[i]->Bind(data, file.Has(data.saveId), data.saveId == file.selectedID);
    }
}

// Buying does not select: the first click on an unowned card pays for it, and a second click shows
// it. The price test is strict, so a balance of 100 buys an entry costing 100, while 99 only pops
// the notice and leaves the record untouched.
void BackgroundShop::OnItemClick(BackgroundShopItemUI& item) {
    const BackgroundData& data = item.Data();
    if (file.Has(data.saveId)) {
        file.selectedID = data.saveId;
    } else if (CurrenciesController::Get(data.cost.currencyType) < data.cost.price) {
        ShowNotEnough(data);
        return;
    } else {
        CurrenciesController::Substract(data.cost.currencyType, data.cost.price);
        file.ownedBackgrounds.push_back(data.saveId);
        // Listeners run when the entry is already paid for and in the owned list, but before the
        // record is stored and the cards are refreshed.
        OnBought.Raise(data);
    }
    Store();
    Refresh();
}

void BackgroundShop::ShowNotEnough(const BackgroundData& data) {
    if (notEnoughCoins != nullptr) {
        notEnoughCoins->Pop(std::string(NoticePanelUI::NotEnoughText(data.cost.currencyType)));
    }
}

void BackgroundShop::Store() const {
    PreferenceRecord::Save(BackgroundFile::Key, file, true);
}

}  // namespace simmer::CoreGame::Backgrounds
