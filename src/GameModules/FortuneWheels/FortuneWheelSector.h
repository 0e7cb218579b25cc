#pragma once
// One wedge of the wheel: its coloured background, the reward picture and "x" amount, and the
// weight it is drawn with. The wedge is drawn pointing up from the wheel's centre; the sector
// element is turned about that centre to its place on the wheel.
#include <string>

#include "GameModules/FortuneWheels/Reward.h"
#include "platform/ui/Image.h"

namespace simmer {

class Label;

// The wedge shape: a slice of `spanDegrees` centred on 12 o'clock, filling the element's circle.
class WheelWedge : public UIElement {
public:
    WheelWedge(std::string name, float spanDegrees) : UIElement(std::move(name)), _span(spanDegrees) {}
    Color color = Color::White();

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    float _span;
};

class FortuneWheelSector : public UIElement {
public:
    static constexpr std::string_view ValuePrefix = "x";

    // `diameter` of the whole wheel; the sector spans 360 / count degrees.
    FortuneWheelSector(std::string name, float diameter, int count);

    int chance = 100;
    FortuneWheelReward Reward;

    void SetReward(const FortuneWheelReward& reward);

    Image& Icon() const { return *_icon; }
    WheelWedge& Background() const { return *_background; }
    Label& ValueLabel() const { return *_value; }

private:
    WheelWedge* _background;
    Image* _icon;
    Label* _value;
};

}  // namespace simmer
