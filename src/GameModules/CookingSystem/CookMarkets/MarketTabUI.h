#pragma once
// One tab of the market: a category of goods. The selected tab is carrot-coloured and underlined.
#include "GameModules/CookingSystem/CookIngredients/IngredientType.h"
#include "platform/ui/Button.h"

namespace simmer {

class MarketTabUI : public UIElement {
public:
    explicit MarketTabUI(IngredientType type);

    IngredientType type;
    Button* button = nullptr;
    // The highlight under the selected tab.
    Image* frameSelected = nullptr;

    Event<MarketTabUI&> OnClick;

    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }

private:
    bool _selected = false;
    Subscription _tap;
};

}  // namespace simmer
