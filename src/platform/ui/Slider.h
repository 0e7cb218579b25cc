#pragma once
// A horizontal slider: press anywhere on the track to jump the handle there, then drag it. The
// value stays within [minValue, maxValue], snapped to whole numbers when asked.
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"

namespace simmer {

class Slider : public UIElement {
public:
    explicit Slider(std::string name, float minValue = 0.0f, float maxValue = 1.0f, float value = 0.0f);

    // Raised whenever the value actually changes (by the pointer or by SetValue).
    Event<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float minValue, float maxValue);
    // The value as a fraction of the range.
    float NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

    bool wholeNumbers = false;
    Color fillColor;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    bool IsInteractableSelf() const override { return _interactable; }
    void OnPointerDown(const UIPointerEvent& event) override;
    void OnPointerUp(const UIPointerEvent&, bool) override { _dragging = false; }
    void OnPointerCancel() override { _dragging = false; }
    void OnDrag(const UIPointerEvent& event) override;

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    float _min, _max, _value;
    bool _interactable = true;
    bool _dragging = false;

    float Clean(float value) const;
    void SetFromPixel(Vec2 pixel);
    // Left and right ends of the handle's travel, in layout units.
    float TrackStart() const;
    float TrackEnd() const;
};

}  // namespace simmer
