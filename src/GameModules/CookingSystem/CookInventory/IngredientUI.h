#pragma once
// One ingredient of a list: its picture, its name and "x3". A tap pulses the item when more than
// one unit is left, then reports the tap. The flights of the market and kitchen aim at its icon.
#include <string>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class IngredientUI : public UIElement {
public:
    static constexpr Vec2 Size{210.0f, 250.0f};

    // Items are named `namePrefix` followed by the ingredient's saveId once filled.
    explicit IngredientUI(std::string namePrefix);
    ~IngredientUI() override;

    Image* icon = nullptr;
    Label* nameTxt = nullptr;
    Label* amountTxt = nullptr;
    Button* clickButton = nullptr;
    Image* frame = nullptr;
    bool clickAnimation = true;

    Event<IngredientUI&> OnClick;

    void Set(const IngredientData& entry);
    const IngredientData& Data() const { return _data; }

    // Centre of the icon in output pixels.
    Vec2 Position() const;
    void HideIcon();
    void ShowIcon();
    // A quick double pulse of the icon, as a flight lands.
    void AnimateIcon();
    void SetFrame(Color color);
    void HideName();

private:
    std::string _prefix;
    IngredientData _data;
    TweenHandle _pulse;
    TweenHandle _iconPulse;
    Subscription _tap;

    void Tapped();
};

}  // namespace simmer
