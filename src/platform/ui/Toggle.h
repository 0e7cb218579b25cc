#pragma once
// An on/off switch: a rounded track (basil when on) with a white knob that slides across. A click
// flips it and raises onValueChanged; SetIsOn from code can do so silently.
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Toggle : public UIElement {
public:
    explicit Toggle(std::string name, bool isOn = false);
    ~Toggle() override;

    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // `notify` false changes the state without raising onValueChanged (restoring a setting).
    void SetIsOn(bool on, bool notify = true);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    Color onColor;
    Color offColor;

    // Knob position, 0 (off, left) to 1 (on, right); eases between the two.
    float KnobPosition() const { return _knob; }

    bool WantsPress() const override { return true; }
    bool IsInteractableSelf() const override { return _interactable; }
    void OnPointerDown(const UIPointerEvent& event) override;
    void OnPointerUp(const UIPointerEvent& event, bool inside) override;
    void OnPointerCancel() override { _pressed = false; }

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    bool _isOn;
    bool _interactable = true;
    bool _pressed = false;
    float _knob;
    TweenHandle _slide;
};

}  // namespace simmer
