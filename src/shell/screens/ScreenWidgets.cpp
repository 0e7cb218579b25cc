/*
 * Builds styled labels, buttons, backdrops and backgrounds as children of a given parent and
 * returns references to them, so the element tree holds what is created and callers only adjust
 * it. It also implements a counter that displays a stored currency amount minus a held-back part.
 * The counter reads the store afresh on each refresh, and while active it subscribes to currency
 * changes to know when to do so. Holding an amount back alters only the text, not the store.
 */
#include "shell/screens/ScreenWidgets.h"

#include <algorithm>

#include "platform/ui/UITheme.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/CurrenciesHelper.h"

namespace simmer {

namespace ScreenWidgets {

namespace {
// The caption keeps clear of the button's darker bottom edge.
constexpr float ButtonEdgeRoom = 10.0f;
}  // namespace

Label& AddTitle(UIElement& parent, std::string name, std::string text, float size) {
    Label& label = parent.AddChild<Label>(std::move(name), std::move(text), FontFace::Title, size, UITheme::Cocoa);
    // With wrapping off and best fit on, a long title is fitted to its one line instead of being
    // broken.
    label.SetWordWrap(false);
    label.SetBestFit(true, 36.0f);
    return label;
}

Label& AddBody(UIElement& parent, std::string name, std::string text, float size, Color color) {
    Label& label = parent.AddChild<Label>(std::move(name), std::move(text), FontFace::Body, size, color);
    return label;
}

Button& AddButton(UIElement& parent, std::string name, std::string caption, ButtonLook look, Vec2 anchor, Vec2 size,
                  Vec2 offset) {
    Button& button = parent.AddChild<Button>(std::move(name), std::move(caption), look);
    button.Place(anchor, size, offset);
    button.Caption().SetFontSize(UITheme::ButtonTextSize);
    return button;
}

Image& AddButtonIcon(Button& button, std::string emoji, float size) {
    Image& icon = button.AddChild<Image>("Icon");
    icon.emoji = std::move(emoji);
    icon.Place({0.0f, 0.5f}, {size, size}, {size * 0.6f, -4.0f});
    // All insets scale with the icon: at size 96 the caption starts 144 from the left and ends
    // 57.6 from the right. This replaces the caption's earlier stretch, so a layout set before
    // this call is lost.
    button.Caption().Stretch(size * 1.5f, 0.0f, size * 0.6f, ButtonEdgeRoom);
    return icon;
}

Button& AddIconButton(UIElement& parent, std::string name, std::string emoji, Vec2 anchor, float size, Vec2 offset) {
    Button& button = parent.AddChild<Button>(std::move(name), std::string(), ButtonLook::Card);
    button.Place(anchor, {size, size}, offset);
    // A radius of half the side makes the square a circle. At size 120 the radius is 60, and the
    // 20 percent insets below leave a picture 72 across.
    button.style.cornerRadius = size * 0.5f;
    Image& icon = button.AddChild<Image>("Icon");
    icon.emoji = std::move(emoji);
    icon.Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    return button;
}

Image& AddBackdrop(UIElement& parent, std::string name) {
    Image& backdrop = parent.AddChild<Image>(std::move(name), UITheme::Backdrop);
    backdrop.Stretch();
    backdrop.raycastTarget = true;
    return backdrop;
}

void AddKitchenBackground(UIElement& parent) {
    Image& base = parent.AddChild<Image>("Background", UITheme::Cream);
    base.Stretch();
    base.raycastTarget = true;
    // Soft bands of butter towards the bottom stand in for a gradient.
    constexpr int Bands = 6;
    // Each band runs from its own top edge to the bottom, so the bands overlap and their tints add
    // up. The first starts at 0.35 of the height with alpha of about 0.027, the last at about 0.89
    // with 0.16. The casts to float keep the divisions from truncating to 0.
    for (int i = 0; i < Bands; ++i) {
        const float t = static_cast<float>(i + 1) / Bands;
        Image& band = base.AddChild<Image>(
            "Band", Color(UITheme::CreamDeep.r, UITheme::CreamDeep.g, UITheme::CreamDeep.b, 0.16f * t));
        band.SetAnchors({0.0f, 0.35f + 0.65f * static_cast<float>(i) / Bands}, {1.0f, 1.0f});
        band.SetSizeDelta({0.0f, 0.0f});
    }
}

}  // namespace ScreenWidgets

CurrencyCounter::CurrencyCounter(std::string name, CurrencyType type) : Image(std::move(name)), _type(type) {
    style = UITheme::CardStyle(44.0f);
    SetSize({280.0f, 96.0f});
    _icon = &AddChild<Image>("Icon");
    _icon->emoji = type == CurrencyType::Coins ? "🪙" : "💵";
    _icon->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    _icon->SetPivot({0.5f, 0.5f});
    _icon->SetSizeDelta({84.0f, 84.0f});
    _icon->SetAnchoredPosition({44.0f, 0.0f});
    _amount = &AddChild<Label>("Amount", "0", FontFace::Title, 46.0f, UITheme::Cocoa);
    // The icon is 84 wide and centred at 44, so it ends at 86; the text starts at 92 to stay clear
    // of it.
    _amount->Stretch(92.0f, 0.0f, 20.0f, 0.0f);
    _amount->SetWordWrap(false);
    _amount->SetBestFit(true, 30.0f);
}

void CurrencyCounter::SetActiveCounter(bool active) {
    if (!active) {
        _changed.Reset();
        return;
    }
    Refresh();
    // A repeated activation refreshes the text but keeps the one subscription. If the store is not
    // initialised yet, nothing is subscribed, and a later activation can do it.
    if (!_changed.IsActive() && CurrenciesController::IsInitialised()) {
        _changed = CurrenciesController::SubscribeGlobalCallback([this](const Currency& currency, std::int32_t) {
            if (currency.currencyType == _type) {
                Refresh();
            }
        });
    }
}

void CurrencyCounter::HoldBack(std::int32_t amount) {
    // Replaces the previous held amount rather than adding to it, so callers pass the full sum
    // still outstanding; 0 or less holds nothing.
    _heldBack = std::max(amount, 0);
    Refresh();
}

void CurrencyCounter::Refresh() {
    // Subtracted in 64 bits and floored at zero: with 50 stored and 80 held back the counter shows
    // 0, not -30.
    const std::int64_t shown = std::int64_t{CurrenciesController::Get(_type)} - _heldBack;
    _amount->SetText(CurrenciesHelper::Format(std::max<std::int64_t>(shown, 0)));
}

}  // namespace simmer
