#pragma once
// Small builders the level screens share, so every screen has the same buttons, titles and
// counters: one look, one place.
#include <cstdint>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/currencies/CurrencyType.h"
#include "utilities/Event.h"

namespace simmer {

namespace ScreenWidgets {

Label& AddTitle(UIElement& parent, std::string name, std::string text, float size);
Label& AddBody(UIElement& parent, std::string name, std::string text, float size, Color color);
// A raised button of the given look, placed by anchor (see UIElement::Place).
Button& AddButton(UIElement& parent, std::string name, std::string caption, ButtonLook look, Vec2 anchor, Vec2 size,
                  Vec2 offset);
// Puts an emoji picture at the left end of a button and moves its caption to the right of it
// (the caption face has no emoji of its own).
Image& AddButtonIcon(Button& button, std::string emoji, float size);
// A round button showing an emoji (home, quit, settings).
Button& AddIconButton(UIElement& parent, std::string name, std::string emoji, Vec2 anchor, float size, Vec2 offset);
// A dimmed layer over the whole page.
Image& AddBackdrop(UIElement& parent, std::string name);
// A full-screen warm background: cream at the top warming to butter at the bottom.
void AddKitchenBackground(UIElement& parent);

}  // namespace ScreenWidgets

// A pill with a currency picture and its amount, following the currency store's changes. The
// amount can be held while flying icons are on their way, so the counter ticks up as they land.
class CurrencyCounter : public Image {
public:
    CurrencyCounter(std::string name, CurrencyType type);

    CurrencyType Type() const { return _type; }
    // Starts or stops following the store (a page activates its counter while shown).
    void SetActiveCounter(bool active);
    // Shows the stored amount less what is credited but still on its way in flying icons.
    void HoldBack(std::int32_t amount);
    void Refresh();
    // The icon the flying pictures aim for.
    Image& Icon() { return *_icon; }
    Label& Amount() { return *_amount; }

private:
    CurrencyType _type;
    Image* _icon;
    Label* _amount;
    std::int32_t _heldBack = 0;
    Subscription _changed;
};

}  // namespace simmer
