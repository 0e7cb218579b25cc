#pragma once
// A picture element: a solid or rounded panel (border, bottom edge, shadow), a sprite texture or a
// colour emoji, optionally filled only partly (progress, cooldowns).
//
// The look lives in plain fields: changing them needs no layout pass.
#include <string>

#include "platform/ui/UIElement.h"
#include "platform/ui/UIPainter.h"

namespace simmer {

enum class ImageFill {
    None,
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial,      // from 12 o'clock, clockwise
};

class Image : public UIElement {
public:
    explicit Image(std::string name = {}, Color color = Color::White());

    // The panel look; `style.color` tints sprites and emoji too.
    PanelStyle style;
    // Drawn instead of the panel when set (a sprite wins over an emoji).
    TexturePtr sprite;
    std::string emoji;
    // Keeps the picture's width-to-height ratio inside the rect.
    bool preserveAspect = true;
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1.0f;

    void SetColor(Color color) { style.color = color; }
    Color GetColor() const { return style.color; }

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;
    bool OpaqueFace(RectF& layoutRect) const override;
    // Draws the picture or panel with the given look (a state such as disabled may swap it).
    void DrawImage(UIDrawContext& context, const PanelStyle& look) const;
};

}  // namespace simmer
