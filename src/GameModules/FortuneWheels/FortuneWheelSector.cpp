/*
 * Builds one wheel slice and paints its wedge. The constructor derives the wedge's span from the
 * sector count and lays out children it keeps as plain pointers, and SetReward later fills them,
 * so a new sector shows no amount until then.
 */
#include "GameModules/FortuneWheels/FortuneWheelSector.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/UIPainter.h"

namespace simmer {

void WheelWedge::StampDraw(DrawStamp& stamp) const {
    stamp.Add(color), stamp.Add(_span);
}

void WheelWedge::OnDraw(UIDrawContext& context) const {
    NoteStampedDraw();
    const RectF r = Rect();
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float radius = std::min(r.w, r.h) * 0.5f;
    // Degrees run clockwise from 12 o'clock, since y grows downwards: 0 gives the top of the
    // circle, 90 its right edge.
    auto at = [&](float degrees) {
        return Vec2{centre.x + radius * std::sin(degrees * Deg2Rad), centre.y - radius * std::cos(degrees * Deg2Rad)};
    };
    // A fan of slices, each a convex quad: the centre and three points along the arc.
    constexpr int Steps = 8;
    // Half the span lies on each side of 12 o'clock. With six sectors the span is 60, so slices
    // start at -30 and each covers 7.5 degrees.
    const float from = -_span * 0.5f;
    const float step = _span / static_cast<float>(Steps);
    for (int i = 0; i < Steps; ++i) {
        const float start = from + step * static_cast<float>(i);
        UIPainter::FillQuad(context, *this, Quad{centre, at(start), at(start + step * 0.5f), at(start + step)}, color);
    }
}

FortuneWheelSector::FortuneWheelSector(std::string name, float diameter, int count) : UIElement(std::move(name)) {
    Place({0.5f, 0.5f}, {diameter, diameter});
    // A count of zero or less is treated as one, which avoids dividing by zero.
    const float span = 360.0f / static_cast<float>(count > 0 ? count : 1);
    _background = &AddChild<WheelWedge>("Background", span);
    _background->Stretch();
    const float radius = diameter * 0.5f;
    _icon = &AddChild<Image>("Icon");
    _icon->Place({0.5f, 0.0f}, {radius * 0.32f, radius * 0.32f}, {0.0f, radius * 0.16f});
    _value = &AddChild<Label>("Value", "", FontFace::Title, radius * 0.13f, Color::Hex(0x4A3426));
    _value->Place({0.5f, 0.0f}, {radius * 0.5f, radius * 0.16f}, {0.0f, radius * 0.5f});
}

void FortuneWheelSector::SetReward(const FortuneWheelReward& reward) {
    Reward = reward;
    _value->SetText(std::string(ValuePrefix) + std::to_string(reward.amount));
    _background->color = reward.color;
    _icon->emoji = reward.icon;
}

}  // namespace simmer
