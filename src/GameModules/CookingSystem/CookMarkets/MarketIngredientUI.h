#pragma once
// One ingredient for sale: picture, name, "x1" and its price. A tap bounces the item and pops its
// picture back in, then reports the tap; the tutorial can disable single items.
#include <string>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "platform/ui/Button.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class MarketIngredientUI : public UIElement {
public:
    static constexpr Vec2 Size{220.0f, 300.0f};
    static constexpr const char* NamePrefix = "MarketItem_";

    MarketIngredientUI();
    ~MarketIngredientUI() override;

    Image* icon = nullptr;
    Label* nameTxt = nullptr;
    Label* amountTxt = nullptr;
    Label* priceTxt = nullptr;
    Button* clickButton = nullptr;
    Image* selectMarker = nullptr;
    Image* disable = nullptr;
    bool clickAnimation = true;

    Event<MarketIngredientUI&> OnClick;

    void Set(const IngredientData& entry);
    void SetAmount(int amount);
    const IngredientData& Data() const { return _data; }
    bool IsSelect() const { return _selected; }
    bool IsReadyForAnimation() const { return _readyForAnimation; }

    void Enable();
    void Disable();
    void Select();
    void Unselect();
    Vec2 Position() const { return icon->PixelCenter(); }

private:
    IngredientData _data;
    bool _selected = false;
    bool _readyForAnimation = true;
    TweenHandle _bounce;
    TweenHandle _iconTween;
    Subscription _tap;

    void Tapped();
    void ClickAnimation();
};

}  // namespace simmer
