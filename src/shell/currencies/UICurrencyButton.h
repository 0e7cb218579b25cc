#pragma once
// A price button for one currency: usable at full strength while the amount held covers the price,
// faded (text and icon at alpha 0.6) with the disabled colour or picture and not pressable otherwise.
#include "platform/ui/Button.h"
#include "shell/currencies/CurrencyType.h"

namespace simmer {

enum class CurrencyButtonDisableMode { Color = 0, Sprite = 1 };

class UICurrencyButton : public Button {
public:
    static constexpr float DisabledAlpha = 0.6f;

    UICurrencyButton(std::string name, CurrencyType currencyType, std::int32_t price,
                     ButtonLook look = ButtonLook::Secondary);

    void SetPrice(std::int32_t price);
    std::int32_t Price() const { return _price; }
    // Re-reads the balance (also done on every change of the currency).
    void Redraw();

    CurrencyType currencyType;
    CurrencyButtonDisableMode disableMode = CurrencyButtonDisableMode::Color;
    Color activeColor;
    Color disabledColor = Color::Hex(0xB8A898);
    // The pictures of the sprite mode (emoji faces).
    std::string activeSprite;
    std::string disabledSprite;

    Label& PriceText() { return Caption(); }
    Image& CurrencyIcon() { return *_icon; }

private:
    std::int32_t _price;
    Image* _icon;
    Subscription _changed;
};

}  // namespace simmer
