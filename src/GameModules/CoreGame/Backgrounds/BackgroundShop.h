#pragma once
// The background shop: which menu backgrounds the player owns and which one is shown, buying with
// in-game currency and choosing. The record is stored after every change.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundFile.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopSO.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {
class Button;
}  // namespace simmer

namespace simmer::CoreGame::Backgrounds {

class BackgroundShopItemUI;
class BackgroundShopUI;
class MenuBackgroundView;

class BackgroundShop {
public:
    static constexpr std::string_view NotEnoughCoinsText = NoticePanelUI::NotEnoughCoinsText;
    static constexpr std::string_view NotEnoughMoneyText = NoticePanelUI::NotEnoughMoneyText;

    BackgroundShop(const BackgroundShopSO& so, BackgroundShopUI& ui, Button* showButton);
    ~BackgroundShop();
    BackgroundShop(const BackgroundShop&) = delete;
    BackgroundShop& operator=(const BackgroundShop&) = delete;

    // Loads the record (a new one owns and selects the first background) and stores it at once.
    void Start();
    // Refreshes, then opens the popup.
    void Show();
    // The pictures and the grid from the record.
    void Refresh();
    void OnItemClick(BackgroundShopItemUI& item);
    void ShowNotEnough(const BackgroundData& data);

    const BackgroundData* Selected() const { return so.Find(file.selectedID); }

    BackgroundFile file;
    BackgroundShopUI& ui;
    NoticePanelUI* notEnoughCoins = nullptr;
    const BackgroundShopSO& so;
    Button* showButton = nullptr;
    // The pictures that show the selected background (the menu's and the shop page's).
    std::vector<MenuBackgroundView*> background;

    // Raised after a purchase with the bought entry.
    Event<const BackgroundData&> OnBought;

private:
    SubscriptionBag _subscriptions;

    void Store() const;
    void ApplyBackground();
};

}  // namespace simmer::CoreGame::Backgrounds
