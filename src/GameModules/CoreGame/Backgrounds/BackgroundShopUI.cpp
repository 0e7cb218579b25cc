/*
 * Builds the shop's popup in code and manages its cards, while the shop decides what they show.
 * Cards are children of the grid; `items` holds plain pointers to them in catalogue order, so both
 * must change together.
 */
#include "GameModules/CoreGame/Backgrounds/BackgroundShopUI.h"

#include <string>

#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopItemUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UITheme.h"

namespace simmer::CoreGame::Backgrounds {

BackgroundShopUI::BackgroundShopUI() : PopupUI(std::string(Name), {960.0f, 1380.0f}) {
    Image& card = Card();
    Label& title = card.AddChild<Label>("Title", std::string(TitleText), FontFace::Title, 80.0f, UITheme::Cocoa);
    title.Place({0.5f, 0.0f}, {760.0f, 110.0f}, {0.0f, 40.0f});
    title.SetAlignment(TextAlign::Center);

    grid = &card.AddChild<GridLayoutGroup>("Grid");
    // The sheet starts at 180, below the title that ends at 150. Three cells of 270 and two gaps
    // of 25 need 860 of the 880 left between the margins.
    grid->Stretch(40.0f, 180.0f, 40.0f, 40.0f);
    grid->cellSize = {270.0f, 370.0f};
    grid->cellSpacing = {25.0f, 30.0f};
    grid->columns = 3;

    notEnoughCoins = &card.AddChild<NoticePanelUI>("NotEnough", Vec2{680.0f, 150.0f});
    notEnoughLabel = notEnoughCoins->label;
}

BackgroundShopItemUI& BackgroundShopUI::AddItem() {
    BackgroundShopItemUI& item = grid->AddChild<BackgroundShopItemUI>("Item" + std::to_string(items.size()));
    items.push_back(&item);
    // Keep the panel above the cards.
    notEnoughCoins->SetAsLastSibling();
    return item;
}

void BackgroundShopUI::ClearItems() {
    for (BackgroundShopItemUI* item : items) {
        grid->DestroyChild(*item);
    }
    // The pointers dangle once the cards are destroyed; emptying the list also restarts the names
    // at Item0.
    items.clear();
}

}  // namespace simmer::CoreGame::Backgrounds
