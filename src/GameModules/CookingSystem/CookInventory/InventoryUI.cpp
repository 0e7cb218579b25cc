/*
 * Shows ingredient entries as pooled items in a scrolling grid and passes their taps on through
 * OnIngredientClick. SpawnItems rebuilds the whole list on each call, so an item pointer is tied
 * to its ingredient only until the next call. The empty notices are created hidden, and the owner
 * of the list decides when they show.
 */
#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"

namespace simmer {

InventoryUI::InventoryUI(std::string name, std::string itemPrefix)
    : CanvasGroupUI(std::move(name)),
      _itemPrefix(std::move(itemPrefix)),
      _pool([this](UIElement& parent) -> IngredientUI& { return parent.AddChild<IngredientUI>(_itemPrefix); }) {
    scroll = &AddChild<ScrollView>("Scroll");
    scroll->Stretch();
    scroll->movement = ScrollMovement::Clamped;
    container = &scroll->Content().AddChild<GridLayoutGroup>("Container");
    container->cellSize = IngredientUI::Size;
    container->cellSpacing = {18.0f, 18.0f};
    container->padding = {12.0f, 12.0f, 12.0f, 12.0f};
    container->childAlignment = {0.5f, 0.0f};
    // Spans the full width and hangs from the top edge, so further rows extend the grid downwards.
    container->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    container->SetPivot({0.5f, 0.0f});
    container->SetSizeDelta({0.0f, 0.0f});
    container->SetFitContent(true);
}

void InventoryUI::AddEmptyMessages(const std::string& kitchenText, const std::string& marketText) {
    auto add = [this](const char* name, const std::string& text) {
        Label& label = AddChild<Label>(name, text, FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
        label.Stretch(30.0f, 20.0f, 30.0f, 20.0f);
        label.SetActive(false);
        return &label;
    };
    emptyMessage = add("EmptyMessage", kitchenText);
    emptyMessageInMarket = add("EmptyMessageInMarket", marketText);
}

void InventoryUI::SpawnItems(const std::vector<IngredientData>& entries) {
    // Old subscriptions go before items are reused; otherwise a recycled item would report one tap
    // twice. A tap can itself lead here, since Kitchen::Move refreshes the tapped list.
    _itemTaps.Clear();
    for (IngredientUI* item : items) {
        _pool.Return(*item);
    }
    if (items.empty()) {
        // Items left under the container by an earlier owner go back too.
        for (const auto& child : container->Children()) {
            if (auto* item = dynamic_cast<IngredientUI*>(child.get()); item != nullptr && item->IsActiveSelf()) {
                _pool.Return(*item);
            }
        }
    }
    items.clear();
    for (const IngredientData& entry : entries) {
        IngredientUI& item = _pool.Get(*container);
        // A reused item may still carry a scale from its last use.
        item.SetLocalScale(1.0f);
        item.Set(entry);
        // Read on each spawn, so a change of hideNames shows only after the next SpawnItems.
        if (hideNames) {
            item.HideName();
        }
        _itemTaps += item.OnClick.Subscribe([this](IngredientUI& tapped) { OnIngredientClick.Raise(tapped); });
        items.push_back(&item);
    }
    container->MarkLayoutDirty();
}

}  // namespace simmer
