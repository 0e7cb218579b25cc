/*
 * Builds a price button that follows the balance of one currency. Construction lays out the icon
 * and caption, then waits for the currency store before it fills in the icon, subscribes to
 * changes and draws the first state. From then on a change of that currency or a new price leads
 * back to Redraw.
 */
#include "shell/currencies/UICurrencyButton.h"

#include "shell/currencies/CurrenciesController.h"

namespace simmer {

UICurrencyButton::UICurrencyButton(std::string name, CurrencyType type, std::int32_t price, ButtonLook look)
    : Button(std::move(name), std::to_string(price), look), currencyType(type), _price(price) {
    // Remembers the colour of the chosen look, so that Redraw can bring it back after the disabled
    // colour.
    activeColor = style.color;
    _icon = &AddChild<Image>("CurrencyIcon");
    _icon->Place({0.0f, 0.5f}, {80.0f, 80.0f}, {20.0f, 0.0f});
    Caption().Stretch(90.0f, 0.0f, 10.0f, 0.0f);
    // Both callbacks hold a bare this and may run later, so each tests this token before touching
    // a member.
    const std::weak_ptr<const char> alive = AliveToken();
    CurrenciesController::InvokeOrSubcrtibe([this, alive] {
        if (alive.expired()) {
            return;
        }
        if (const Currency* currency = CurrenciesController::GetCurrency(currencyType)) {
            _icon->emoji = currency->icon;
        }
        _changed = CurrenciesController::SubscribeGlobalCallback([this, alive](const Currency& c, std::int32_t) {
            if (!alive.expired() && c.currencyType == currencyType) {
                Redraw();
            }
        });
        Redraw();
    });
}

void UICurrencyButton::SetPrice(std::int32_t price) {
    _price = price;
    SetCaption(std::to_string(price));
    Redraw();
}

void UICurrencyButton::Redraw() {
    const bool affordable = CurrenciesController::HasAmount(currencyType, _price);
    SetInteractable(affordable);
    const float alpha = affordable ? 1.0f : DisabledAlpha;
    PriceText().color = PriceText().color.WithAlpha(alpha);
    _icon->SetColor(_icon->GetColor().WithAlpha(alpha));
    if (disableMode == CurrencyButtonDisableMode::Color) {
        SetColor(affordable ? activeColor : disabledColor);
    } else {
        emoji = affordable ? activeSprite : disabledSprite;
    }
}

}  // namespace simmer
