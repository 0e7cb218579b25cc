#pragma once
// The drawing service. Every call takes output pixels (origin top-left, y down); the scene camera
// and the UI canvas turn their own coordinates into pixels before drawing. The window renderer and
// the offscreen (PNG) renderer share one implementation; NullRenderer draws nothing.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Utf8.h"
#include "utilities/Math.h"

namespace simmer {

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Unique over the run, unlike the address a freed texture leaves to the next one: a frame that
    // is compared with an earlier one names its pictures by this.
    std::uint64_t Serial() const { return _serial; }

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    const std::uint64_t _serial = NextSerial();
};
using TexturePtr = std::shared_ptr<Texture>;

enum class FontFace { Title, Body, BodyBold };

// Where a character's glyph comes from: text tries its own face, then the symbol font, then the
// emoji font; a pictograph the emoji font holds is a colour picture whatever the face has.
enum class GlyphFont { Face, Symbol, Emoji, None };

struct Vertex {
    Vec2 position;  // pixels
    Color color;
    Vec2 uv;  // 0..1 in the texture; ignored without one
};

// Four corners in drawing order: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Vec2, 4>;

inline Quad QuadFromRect(const RectF& r) {
    return {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
}

// What a painter's shape is made of apart from an upright scale and offset (its size, corners
// and colours in the element's own units, hashed into `form`), and the pixels its rect lands on
// this time. Two shapes of one form are the same shape scaled and moved but for their one-pixel rim.
struct ShapeForm {
    std::uint64_t form = 0;  // 0: none
    RectF frame;
};

enum class MovingShape { AtRest, Moving, Drawn };

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Size of the drawing surface in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // RGBA8888 pixels, row-major, top row first, `width * height` entries of 0xRRGGBBAA.
    virtual TexturePtr CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) = 0;
    // An image file (PNG); null and a log line when it cannot be read.
    virtual TexturePtr LoadImage(const std::string& path) = 0;
    // A colour emoji picture, rendered once and cached (each is about 136 x 128 px).
    virtual TexturePtr Emoji(std::string_view utf8) = 0;
    // White text on transparent, ready to tint when drawn; cached per (text, face, size).
    virtual TexturePtr Text(std::string_view utf8, FontFace face, int pixelSize) = 0;
    // Size in pixels of the text at that face and size, without rendering it.
    virtual Vec2 MeasureText(std::string_view utf8, FontFace face, int pixelSize) = 0;
    // Line height in pixels.
    virtual float LineHeight(FontFace face, int pixelSize) = 0;
    // The font of the chain that draws `c` in text of `face`; `picture` (the character is followed
    // by U+FE0F) asks for the colour picture first. Without fonts: the pictograph blocks are
    // pictures and everything else is the face's.
    virtual GlyphFont FontFor(char32_t c, FontFace /*face*/, bool /*picture*/) {
        return IsPictographRange(c) ? GlyphFont::Emoji : GlyphFont::Face;
    }

    virtual void DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv = {0, 0, 1, 1}) = 0;
    virtual void FillQuad(const Quad& corners, Color color) = 0;
    void FillRect(const RectF& rect, Color color) { FillQuad(QuadFromRect(rect), color); }
    // Arbitrary triangles (every three vertices one triangle), with or without a texture.
    virtual void DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) = 0;

    // Untextured triangles a painter names by what they are made from: whenever two calls give the
    // same `key`, they give the same vertices. A renderer that keeps a picture of such a shape can
    // then draw it again from the key alone (DrawKnownShape) without the vertices being made.
    // `form`, when given, names what the shape is besides where it lands (see ShapeForm).
    virtual void DrawShape(std::uint64_t /*key*/, const std::vector<Vertex>& vertices, const ShapeForm& /*form*/ = {}) {
        DrawTriangles(vertices, nullptr);
    }
    // True when the shape drawn before under `key` was drawn again from a kept picture; false when
    // the painter must make its vertices and call DrawShape.
    virtual bool DrawKnownShape(std::uint64_t /*key*/) { return false; }
    // A shape under `key` that was not drawn under that key last frame, while its form was: an
    // element whose scale or place animates. A renderer holding a picture of the form draws it
    // scaled and moved onto `form.frame`, as a graphics card draws a scaled element's sprite, and
    // answers Drawn; the picture is made from the shape at one size, so its rim and curves are
    // those of that size scaled. Otherwise the painter makes the vertices and calls DrawShape with
    // the form (Moving: the renderer may then make the picture). A shape drawn under `key` last
    // frame rests (AtRest) and is drawn from its own vertices, as is every shape of a renderer
    // that keeps no pictures.
    virtual MovingShape DrawMovingShape(std::uint64_t /*key*/, const ShapeForm& /*form*/) {
        return MovingShape::AtRest;
    }
    // A shape drawn this frame as part of a larger moving one under its own key: when it is next
    // drawn alone, it counts as drawn last frame (and so rests).
    virtual void NoteMovingShape(std::uint64_t /*key*/) {}

    // A run of draws a painter names by `key`, a hash of everything the run is drawn from (its
    // place, clip and colours included): two runs under one key are the same draws. DrawKept
    // draws again the run kept under `key` last frame and answers true; false when there is none,
    // and the painter draws the run itself between BeginKept(key) and EndKept() (runs may nest),
    // so that the next frame can draw it again.
    virtual bool DrawKept(std::uint64_t /*key*/) { return false; }
    virtual void BeginKept(std::uint64_t /*key*/) {}
    virtual void EndKept() {}

    // Drawing outside the rectangle is discarded until cleared with nullopt.
    virtual void SetClip(std::optional<RectF> pixels) = 0;
    // The next frame is drawn whole, even where nothing changed (before a screenshot).
    virtual void RedrawWhole() {}
    // Lets go of the pictures kept only to draw faster (resized and tinted copies, shapes, texts no
    // one holds), for when the whole screen changes: the next screen makes its own as it is drawn,
    // so memory follows what is shown rather than every screen of the session.
    virtual void ReleaseHeldPictures() {}

    // The last completed frame as a PNG file.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The last completed frame as RGBA8888 pixels (tests look at colours).
    virtual std::vector<std::uint32_t> ReadPixels(int& width, int& height) = 0;
};

}  // namespace simmer
