#pragma once
// Lines, boxes and text drawn onto a renderer, for the tools' plots.
#include <cmath>
#include <string>

#include "platform/render/IRenderer.h"

namespace simmer {

class PlotCanvas {
public:
    explicit PlotCanvas(IRenderer& r) : _r(r) {}

    void Line(Vec2 a, Vec2 b, float width, Color c) {
        const Vec2 d{b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0.0f) {
            return;
        }
        const Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
        _r.FillQuad({Vec2{a.x + n.x, a.y + n.y}, Vec2{b.x + n.x, b.y + n.y}, Vec2{b.x - n.x, b.y - n.y},
                     Vec2{a.x - n.x, a.y - n.y}},
                    c);
    }
    void Rect(RectF r, Color c) { _r.FillQuad(QuadFromRect(r), c); }
    // Text with its left (align 0), centre (0.5) or right (1) at x, vertically centred on y.
    void Text(const std::string& s, float x, float y, int px, Color c, float align = 0.0f) {
        TexturePtr t = _r.Text(s, FontFace::Body, px);
        if (!t) {
            return;
        }
        const float w = static_cast<float>(t->Width());
        const float h = static_cast<float>(t->Height());
        _r.DrawTexture(t, QuadFromRect({x - align * w, y - h * 0.5f, w, h}), c);
    }

private:
    IRenderer& _r;
};

}  // namespace simmer
