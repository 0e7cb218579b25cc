#pragma once
// A rounded bar that fills from the left: a recessed track, a coloured fill with a light top
// highlight, and an optional caption centred on it ("3 / 10"). SetValue can ease the fill.
#include "platform/ui/Label.h"
#include "platform/ui/UIElement.h"
#include "utilities/Tween.h"

namespace simmer {

class ProgressBar : public UIElement {
public:
    explicit ProgressBar(std::string name, float value = 0.0f);
    ~ProgressBar() override;

    // The target value, 0..1.
    float Value() const { return _value; }
    // The fill drawn now (trails the value while easing).
    float DisplayedValue() const { return _shown; }
    void SetValue(float value, float seconds = 0.0f);

    Label& Caption();
    void SetCaption(std::string text) { Caption().SetText(std::move(text)); }

    Color fillColor;
    Color trackColor;

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    float _value = 0.0f;
    float _shown = 0.0f;
    Label* _caption = nullptr;
    TweenHandle _ease;
};

}  // namespace simmer
