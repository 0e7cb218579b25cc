#pragma once
// One card of the background shop's grid: the background's picture and name, its price while it
// is for sale, a lock while it is not owned and a frame while it is the one shown.
#include <string>

#include "GameModules/CoreGame/Backgrounds/BackgroundData.h"
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"

namespace simmer {
class Button;
class Image;
class Label;
}  // namespace simmer

namespace simmer::CoreGame::Backgrounds {

class MenuBackgroundView;

class BackgroundShopItemUI : public UIElement {
public:
    explicit BackgroundShopItemUI(std::string name);

    // Shows the entry; the price shows only above 0.
    void Bind(const BackgroundData& data, bool owned, bool selected);

    const BackgroundData& Data() const { return *_data; }
    bool IsOwned() const { return _owned; }
    bool IsSelected() const { return _selected; }

    MenuBackgroundView* icon = nullptr;
    Label* nameLabel = nullptr;
    UIElement* priceTag = nullptr;
    Label* priceLabel = nullptr;
    Image* priceIcon = nullptr;
    Button* clickButton = nullptr;
    Image* selectedFrame = nullptr;
    UIElement* lockObject = nullptr;

    Event<BackgroundShopItemUI&> OnClick;

private:
    const BackgroundData* _data = nullptr;
    bool _owned = false;
    bool _selected = false;
    Subscription _click;
};

}  // namespace simmer::CoreGame::Backgrounds
