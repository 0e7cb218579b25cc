#pragma once
// The background shop's popup: a title, the grid of backgrounds and the small "not enough" panel.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {
class NoticePanelUI;
class GridLayoutGroup;
class Label;
}  // namespace simmer

namespace simmer::CoreGame::Backgrounds {

class BackgroundShopItemUI;

class BackgroundShopUI : public PopupUI {
public:
    static constexpr std::string_view Name = "BackgroundShop";
    static constexpr std::string_view TitleText = "Backgrounds";

    BackgroundShopUI();

    GridLayoutGroup* grid = nullptr;
    std::vector<BackgroundShopItemUI*> items;
    NoticePanelUI* notEnoughCoins = nullptr;
    Label* notEnoughLabel = nullptr;

    // A new card at the end of the grid.
    BackgroundShopItemUI& AddItem();
    void ClearItems();
};

}  // namespace simmer::CoreGame::Backgrounds
