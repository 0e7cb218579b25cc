#include "platform/ui/Button.h"

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

Button::Button(std::string name, std::string caption, ButtonLook look) : Image(std::move(name)) {
    SetSizeDelta({520.0f, 150.0f});
    SetLook(look);
    if (!caption.empty()) {
        SetCaption(std::move(caption));
    }
}

Button::~Button() {
    _punch.Stop();
}

void Button::SetLook(ButtonLook look) {
    _look = look;
    switch (look) {
        case ButtonLook::Primary:
            style = UITheme::RaisedStyle(UITheme::Basil, UITheme::BasilEdge);
            break;
        case ButtonLook::Secondary:
            style = UITheme::RaisedStyle(UITheme::Carrot, UITheme::CarrotEdge);
            break;
        case ButtonLook::Danger:
            style = UITheme::RaisedStyle(UITheme::Tomato, UITheme::TomatoEdge);
            break;
        case ButtonLook::Card:
            style = UITheme::RaisedStyle(UITheme::Card, UITheme::CardBorder);
            break;
        case ButtonLook::Plain:
            style = PanelStyle{};  // only its sprite or emoji is drawn
            break;
    }
    if (_caption != nullptr) {
        _caption->color = look == ButtonLook::Card || look == ButtonLook::Plain ? UITheme::Cocoa : Color::White();
    }
}

Label& Button::Caption() {
    if (_caption == nullptr) {
        _caption = &AddChild<Label>("Label", "", FontFace::Title, UITheme::ButtonTextSize);
        // The face sits above the bottom edge, so the caption centres on the face.
        _caption->Stretch(24.0f, 0.0f, 24.0f, style.bottomEdge);
        _caption->raycastTarget = false;
        _caption->SetWordWrap(false);
        _caption->SetBestFit(true, 30.0f);
        SetLook(_look);
    }
    return *_caption;
}

void Button::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    if (!interactable && _pressed) {
        Release();
    }
}

void Button::OnPointerDown(const UIPointerEvent& /*event*/) {
    _pressed = true;
    UIAnimation::ScaleTo(*this, _punch, {pressScale, pressScale}, 0.07f, Ease::QuadOut);
}

void Button::Release() {
    _pressed = false;
    UIAnimation::ScaleTo(*this, _punch, {1.0f, 1.0f}, 0.22f, Ease::BackOut);
}

void Button::OnPointerUp(const UIPointerEvent& /*event*/, bool inside) {
    Release();
    if (!inside || !_interactable) {
        return;
    }
    const std::weak_ptr<const char> alive = AliveToken();
    if (UIRoot* root = GetRoot()) {
        root->onButtonClick.Raise(*this);
    }
    // A root handler may have closed the screen that held this button.
    if (!alive.expired()) {
        onClick.Raise();
    }
}

void Button::OnPointerCancel() {
    Release();
}

void Button::OnDraw(UIDrawContext& context) const {
    NoteStampedDraw();
    if (_look == ButtonLook::Plain && sprite == nullptr && emoji.empty()) {
        return;
    }
    if (_interactable || _look == ButtonLook::Plain) {
        Image::OnDraw(context);
        return;
    }
    // Disabled: the same shape in flat grey, so it reads as "not now" without moving.
    PanelStyle grey = style;
    grey.color = UITheme::Disabled;
    grey.edgeColor = UITheme::DisabledEdge;
    grey.borderColor = UITheme::DisabledEdge;
    DrawImage(context, grey);
}

void Button::StampDraw(DrawStamp& stamp) const {
    Image::StampDraw(stamp);
    stamp.Add(static_cast<int>(_look)), stamp.Add(_interactable);
}

bool Button::OpaqueFace(RectF& layoutRect) const {
    // A plain button draws only its picture, never the panel of its style.
    return _look != ButtonLook::Plain && Image::OpaqueFace(layoutRect);
}

Color Button::TintFactor() const {
    // Disabled stays opaque: a see-through face would show its own bottom edge through it.
    if (_pressed && _interactable) {
        return {pressBrightness, pressBrightness, pressBrightness, 1.0f};
    }
    return Color::White();
}

}  // namespace simmer
