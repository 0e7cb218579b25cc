#include "platform/ui/UIPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/FrameDamage.h"
#include "platform/ui/Canvas.h"

namespace simmer::UIPainter {

namespace {

constexpr int MaxCornerSegments = 16;

// Canvas units covered by one output pixel at this element's scale.
float PixelInUnits(const UIDrawContext& ctx, const UIElement& element) {
    // The root of the determinant is the average scale of both axes, and fabs keeps a mirrored
    // element valid. With a canvas factor of 2 and an element scale of 1.5 the determinant is
    // 2.25, giving 3 pixels per unit and a result of 0.333.
    const float worldScale = std::sqrt(std::fabs(element.WorldTransform().Determinant()));
    // The floor keeps the division below finite while an element is scaled to nothing.
    const float pixelsPerUnit = ctx.canvas.ScaleFactor() * std::max(worldScale, 1e-4f);
    return 1.0f / pixelsPerUnit;
}

Vec2 ToPixel(const UIDrawContext& ctx, const Affine2D& world, Vec2 layout) {
    return ctx.canvas.ToPixel(world.Apply(layout));
}

// The outward directions of a rounded rect's corner arcs, clockwise from top-left, `segments`
// steps a quarter turn: the same few tables serve every panel of every frame.
const std::vector<Vec2>& CornerNormals(int segments) {
    static std::array<std::vector<Vec2>, MaxCornerSegments + 1> tables;
    std::vector<Vec2>& table = tables[static_cast<std::size_t>(segments)];
    if (table.empty()) {
        const float startAngle[4] = {Pi, 1.5f * Pi, 0.0f, 0.5f * Pi};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i <= segments; ++i) {
                const float a = startAngle[c] + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(segments);
                table.push_back({std::cos(a), std::sin(a)});
            }
        }
    }
    return table;
}

}  // namespace

void FillRect(UIDrawContext& ctx, const UIElement& element, const RectF& rect, Color color) {
    const Color c = ctx.Apply(color);
    if (c.a <= 0.0f || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    ctx.renderer.FillQuad(element.PixelQuadOf(rect), c);
}

void FillGradientH(UIDrawContext& ctx, const UIElement& element, const RectF& rect, Color left, Color right) {
    const Color l = ctx.Apply(left), r = ctx.Apply(right);
    // Both ends must be transparent to skip the draw; a fade from nothing to a visible colour
    // still counts.
    if ((l.a <= 0.0f && r.a <= 0.0f) || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Quad q = element.PixelQuadOf(rect);
    std::vector<Vertex>& v = ctx.scratch;
    v.clear();
    // Triangles 0-1-2 and 0-2-3. The colours rely on corners 0 and 3 being the left side of the
    // quad and 1 and 2 the right.
    v.push_back({q[0], l, {}});
    v.push_back({q[1], r, {}});
    v.push_back({q[2], r, {}});
    v.push_back({q[0], l, {}});
    v.push_back({q[2], r, {}});
    v.push_back({q[3], l, {}});
    ctx.renderer.DrawTriangles(v, nullptr);
}

void FillQuad(UIDrawContext& ctx, const UIElement& element, const Quad& corners, Color color) {
    const Color c = ctx.Apply(color);
    if (c.a <= 0.0f) {
        return;
    }
    const Affine2D& world = element.WorldTransform();
    Quad px;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        px[i] = ToPixel(ctx, world, corners[i]);
    }
    ctx.renderer.FillQuad(px, c);
}

namespace {

// Everything a rounded shape's vertices are made from: a renderer that kept the shape draws it
// again from the key alone.
std::uint64_t RoundedKey(const UIDrawContext& ctx, const Affine2D& world, const RectF& rect, float radius, Color inner,
                         float feather) {
    const RectF& out = ctx.canvas.OutputRect();
    const float inputs[18] = {rect.x,   rect.y,   rect.w,   rect.h,   radius,  feather,
                              inner.r,  inner.g,  inner.b,  inner.a,  world.a, world.b,
                              world.c,  world.d,  world.tx, world.ty, out.x,   out.y};
    const float scale = ctx.canvas.ScaleFactor();
    return HashBytes(&scale, sizeof scale, HashBytes(inputs, sizeof inputs)) | 1u;
}

// Upright, a shape is its size, corners and colours scaled and moved onto the pixels of its rect:
// an element whose scale or place animates may be drawn from a picture of its form. False for a
// turned or mirrored element.
bool UprightFrame(const UIDrawContext& ctx, const Affine2D& world, const RectF& rect, RectF& frame) {
    if (world.b != 0.0f || world.c != 0.0f || world.a <= 0.0f || world.d <= 0.0f) {
        return false;
    }
    const Vec2 p0 = ToPixel(ctx, world, {rect.x, rect.y});
    const Vec2 p1 = ToPixel(ctx, world, {rect.x + rect.w, rect.y + rect.h});
    frame = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    return true;
}

// Appends the triangles of a rounded rect with a one-pixel (or `feather` wide) fading rim.
void AppendRounded(const UIDrawContext& ctx, const UIElement& element, const RectF& rect, float radius, Color inner,
                   float feather, std::vector<Vertex>& v) {
    const Affine2D& world = element.WorldTransform();
    const float px = PixelInUnits(ctx, element);
    const float rim = std::max(feather, px);
    const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const int segments = std::clamp(static_cast<int>(r / px / 3.0f), 2, MaxCornerSegments);
    const Color outer = inner.WithAlpha(0.0f);
    const Vec2 centre = ToPixel(ctx, world, rect.Center());

    // Corner centres clockwise from top-left, each swept a quarter turn.
    const Vec2 corners[4] = {{rect.x + r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + rect.h - r}};

    // Nine vertices a step after the first: a wedge of the face and the two triangles of the rim.
    const std::size_t steps = 4 * static_cast<std::size_t>(segments + 1);
    const std::size_t from = v.size();
    v.resize(from + 9 * steps);
    Vertex* next = v.data() + from;
    Vec2 firstIn, firstOut, prevIn, prevOut;
    bool first = true;
    auto emit = [&](Vec2 in, Vec2 edge) {
        if (first) {
            firstIn = in;
            firstOut = edge;
            first = false;
        } else {
            *next++ = {centre, inner, {}};
            *next++ = {prevIn, inner, {}};
            *next++ = {in, inner, {}};
            *next++ = {prevIn, inner, {}};
            *next++ = {prevOut, outer, {}};
            *next++ = {edge, outer, {}};
            *next++ = {prevIn, inner, {}};
            *next++ = {edge, outer, {}};
            *next++ = {in, inner, {}};
        }
        prevIn = in;
        prevOut = edge;
    };
    // The rim straddles the edge so the shape keeps its size whatever the feather.
    const float half = rim * 0.5f;
    const std::vector<Vec2>& normals = CornerNormals(segments);
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= segments; ++i) {
            const Vec2 n = normals[static_cast<std::size_t>(c * (segments + 1) + i)];
            const float rin = std::max(0.0f, r - half);
            emit(ToPixel(ctx, world, corners[c] + n * rin), ToPixel(ctx, world, corners[c] + n * (r + half)));
        }
    }
    emit(firstIn, firstOut);
}

// One rounded layer of a panel, in its own colour (the context's tint not yet applied).
struct Layer {
    RectF rect;
    float radius = 0.0f;
    Color color;
    float feather = 0.0f;
};

// A panel of several rounded layers whose element's scale or place animates, drawn as one
// picture: a raised button's shadow, edge and face are then scaled once rather than three times.
// False when it is drawn layer by layer (at rest, always: each layer then keeps its own picture).
bool DrawMovingPanel(UIDrawContext& ctx, const UIElement& element, const RectF& rect, const Layer* layers, int count) {
    const Affine2D& world = element.WorldTransform();
    ShapeForm form;
    if (count < 2 || !UprightFrame(ctx, world, rect, form.frame)) {
        return false;
    }
    std::uint64_t keys[4] = {};
    std::uint64_t key = 0x51ED270B27Bull;
    const float scale = ctx.canvas.ScaleFactor();
    form.form = HashBytes(&scale, sizeof scale, HashBytes(&rect.w, sizeof(float) * 2));
    for (int i = 0; i < count; ++i) {
        const Layer& l = layers[i];
        const Color c = ctx.Apply(l.color);
        keys[i] = RoundedKey(ctx, world, l.rect, l.radius, c, l.feather);
        key = HashBytes(&keys[i], sizeof keys[i], key);
        const float made[10] = {l.rect.x - rect.x, l.rect.y - rect.y, l.rect.w, l.rect.h, l.radius,
                                l.feather,         c.r,               c.g,      c.b,       c.a};
        form.form = HashBytes(made, sizeof made, form.form);
    }
    key |= 1u;
    form.form |= 1u;
    const MovingShape moving = ctx.renderer.DrawMovingShape(key, form);
    if (moving == MovingShape::AtRest) {
        return false;
    }
    // The layers count as drawn: the frame the panel comes to rest on holds their own pictures.
    for (int i = 0; i < count; ++i) {
        ctx.renderer.NoteMovingShape(keys[i]);
    }
    if (moving == MovingShape::Moving) {
        std::vector<Vertex>& v = ctx.scratch;
        v.clear();
        for (int i = 0; i < count; ++i) {
            const Layer& l = layers[i];
            AppendRounded(ctx, element, l.rect, l.radius, ctx.Apply(l.color), l.feather, v);
        }
        ctx.renderer.DrawShape(key, v, form);
    }
    return true;
}

}  // namespace

void FillRounded(UIDrawContext& ctx, const UIElement& element, const RectF& rect, float radius, Color color,
                 float feather) {
    const Color inner = ctx.Apply(color);
    if (inner.a <= 0.0f || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Affine2D& world = element.WorldTransform();
    const std::uint64_t key = RoundedKey(ctx, world, rect, radius, inner, feather);
    if (ctx.renderer.DrawKnownShape(key)) {
        return;
    }
    ShapeForm form;
    if (UprightFrame(ctx, world, rect, form.frame)) {
        const float made[9] = {rect.w, rect.h, radius, feather, inner.r, inner.g, inner.b, inner.a,
                               ctx.canvas.ScaleFactor()};
        form.form = HashBytes(made, sizeof made) | 1u;
        if (ctx.renderer.DrawMovingShape(key, form) == MovingShape::Drawn) {
            return;
        }
    }
    std::vector<Vertex>& v = ctx.scratch;
    v.clear();
    AppendRounded(ctx, element, rect, radius, inner, feather, v);
    ctx.renderer.DrawShape(key, v, form);
}

void FillCircle(UIDrawContext& ctx, const UIElement& element, Vec2 centre, float radius, Color color) {
    FillRounded(ctx, element, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, color);
}

void DrawPanel(UIDrawContext& ctx, const UIElement& element, const RectF& rect, const PanelStyle& style) {
    // The rounded layers as FillRounded would draw them, for a panel that moves.
    Layer layers[4];
    int count = 0;
    const auto add = [&](const RectF& r, float radius, Color color, float feather) {
        if (ctx.Apply(color).a > 0.0f && r.w > 0 && r.h > 0) {
            layers[count++] = {r, radius, color, feather};
        }
    };
    if (style.cornerRadius > 0) {
        if (style.shadow && style.shadowColor.a > 0) {
            add({rect.x + style.shadowOffset.x, rect.y + style.shadowOffset.y, rect.w, rect.h},
                style.cornerRadius + style.shadowBlur * 0.5f, style.shadowColor, style.shadowBlur);
        }
        RectF face = rect;
        if (style.bottomEdge > 0 && style.edgeColor.a > 0) {
            add(rect, style.cornerRadius, style.edgeColor, 0.0f);
            face.h = std::max(0.0f, rect.h - style.bottomEdge);
        }
        if (style.borderWidth > 0 && style.borderColor.a > 0) {
            add(face, style.cornerRadius, style.borderColor, 0.0f);
            const float b = style.borderWidth;
            face = {face.x + b, face.y + b, std::max(0.0f, face.w - 2 * b), std::max(0.0f, face.h - 2 * b)};
            add(face, std::max(0.0f, style.cornerRadius - b), style.color, 0.0f);
        } else {
            add(face, style.cornerRadius, style.color, 0.0f);
        }
        if (DrawMovingPanel(ctx, element, rect, layers, count)) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            const Layer& l = layers[i];
            FillRounded(ctx, element, l.rect, l.radius, l.color, l.feather);
        }
        return;
    }
    if (style.shadow && style.shadowColor.a > 0) {
        const RectF s{rect.x + style.shadowOffset.x, rect.y + style.shadowOffset.y, rect.w, rect.h};
        FillRounded(ctx, element, s, style.cornerRadius + style.shadowBlur * 0.5f, style.shadowColor, style.shadowBlur);
    }
    RectF face = rect;
    if (style.bottomEdge > 0 && style.edgeColor.a > 0) {
        FillRounded(ctx, element, rect, style.cornerRadius, style.edgeColor);
        face.h = std::max(0.0f, rect.h - style.bottomEdge);
    }
    if (style.borderWidth > 0 && style.borderColor.a > 0) {
        FillRounded(ctx, element, face, style.cornerRadius, style.borderColor);
        const float b = style.borderWidth;
        face = {face.x + b, face.y + b, std::max(0.0f, face.w - 2 * b), std::max(0.0f, face.h - 2 * b)};
        FillRounded(ctx, element, face, std::max(0.0f, style.cornerRadius - b), style.color);
        return;
    }
    FillRect(ctx, element, face, style.color);
}

void DrawTexture(UIDrawContext& ctx, const UIElement& element, const TexturePtr& texture, const RectF& rect, Color tint,
                 RectF uv) {
    const Color c = ctx.Apply(tint);
    if (texture == nullptr || c.a <= 0.0f || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    ctx.renderer.DrawTexture(texture, element.PixelQuadOf(rect), c, uv);
}

void FillRadial(UIDrawContext& ctx, const UIElement& element, const RectF& rect, float amount, Color color,
                const TexturePtr& texture, bool round) {
    const Color c = ctx.Apply(color);
    amount = Clamp01(amount);
    if (c.a <= 0.0f || amount <= 0.0f || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Affine2D& world = element.WorldTransform();
    const Vec2 mid = rect.Center();
    const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    // A full turn takes 64 steps and a quarter takes 16; tiny amounts still get 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * amount)));
    auto vertexAt = [&](Vec2 p) {
        // Texture coordinates follow the position in the rect, so the image stays in place while
        // the pie grows.
        return Vertex{ToPixel(ctx, world, p), c, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}};
    };
    auto edgePoint = [&](float angle) {
        const Vec2 d{std::cos(angle), std::sin(angle)};
        if (round) {
            return Vec2{mid.x + d.x * hw, mid.y + d.y * hh};
        }
        // The ray from the middle leaves the rect at the nearer of its vertical and horizontal
        // sides. A ray almost parallel to a side gets a huge distance, so the other side decides.
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        return mid + d * std::min(tx, ty);
    };
    std::vector<Vertex>& v = ctx.scratch;
    v.clear();
    const Vertex centre = vertexAt(mid);
    // With y down, a growing angle turns clockwise on screen; -90 degrees is 12 o'clock. A rect's
    // corners are added as exact points so the pie never cuts them off.
    const float k = std::atan2(hh, hw);
    // Ascending from top-right to top-left, all within the turn that starts at -90 degrees; a
    // square has them at -45, 45, 135 and 225. The loop below needs this order, since fanTo moves
    // prevAngle forward.
    const float cornerAngles[4] = {-k, k, Pi - k, Pi + k};
    const float start = -0.5f * Pi;
    Vertex prev = vertexAt(edgePoint(start));
    float prevAngle = start;
    auto fanTo = [&](float angle) {
        const Vertex next = vertexAt(edgePoint(angle));
        v.push_back(centre);
        v.push_back(prev);
        v.push_back(next);
        prev = next;
        prevAngle = angle;
    };
    for (int i = 1; i <= steps; ++i) {
        const float a = start + 2.0f * Pi * amount * static_cast<float>(i) / static_cast<float>(steps);
        if (!round) {
            for (const float corner : cornerAngles) {
                // Strict comparisons keep a corner that falls exactly on a step from being added
                // twice.
                if (corner > prevAngle && corner < a) {
                    fanTo(corner);
                }
            }
        }
        fanTo(a);
    }
    ctx.renderer.DrawTriangles(v, texture);
}

RectF FitAspect(const RectF& rect, float aspect) {
    // A ratio or rect that cannot be fitted comes back unchanged.
    if (aspect <= 0 || rect.w <= 0 || rect.h <= 0) {
        return rect;
    }
    float w = rect.w, h = rect.w / aspect;
    // Full width is tried first, then full height if that is too tall: a 200 by 100 rect at aspect
    // 1 becomes 100 by 100, moved 50 to the right.
    if (h > rect.h) {
        h = rect.h;
        w = rect.h * aspect;
    }
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

}  // namespace simmer::UIPainter
