#pragma once
// A pressable panel with an optional caption. A press punches the scale down and darkens the
// face; releasing over the button clicks it once, releasing elsewhere (or a scroll taking the
// drag) cancels. A disabled button turns grey, still blocks the pointer, and never clicks.
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

enum class ButtonLook {
    Primary,    // basil
    Secondary,  // carrot
    Danger,     // tomato
    Card,       // warm white card with cocoa text
    Plain,      // no face of its own (an emoji or picture button)
};

class Button : public Image {
public:
    explicit Button(std::string name, std::string caption = {}, ButtonLook look = ButtonLook::Primary);
    ~Button() override;

    // Raised once per click, after the UI root's onButtonClick.
    Event<> onClick;

    void SetLook(ButtonLook look);
    ButtonLook Look() const { return _look; }
    // The caption label (made on first use).
    Label& Caption();
    void SetCaption(std::string text) { Caption().SetText(std::move(text)); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }

    // Scale held while pressed, and the brightness of the pressed face.
    float pressScale = 0.95f;
    float pressBrightness = 0.88f;

    bool WantsPress() const override { return true; }
    bool IsInteractableSelf() const override { return _interactable; }
    void OnPointerDown(const UIPointerEvent& event) override;
    void OnPointerUp(const UIPointerEvent& event, bool inside) override;
    void OnPointerCancel() override;

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;
    bool OpaqueFace(RectF& layoutRect) const override;
    Color TintFactor() const override;

private:
    ButtonLook _look = ButtonLook::Primary;
    Label* _caption = nullptr;
    bool _interactable = true;
    bool _pressed = false;
    TweenHandle _punch;

    void Release();
};

}  // namespace simmer
