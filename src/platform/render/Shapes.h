#pragma once
// The game's drawn UI pieces (panels, buttons, slots, discs, backgrounds) as anti-aliased RGBA pixel
// buffers, turned into textures once per set of parameters. Panels of any size come from one small
// rounded texture drawn as a 9-slice, so corners stay crisp however large the panel.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/render/TextureCache.h"

namespace simmer {

struct RoundedRectStyle {
    Color fill = Color::White();
    float radius = 16.0f;
    float borderWidth = 0.0f;  // drawn inside the rectangle's edge
    Color border = Color::Black();
};

// A texture meant for DrawNineSlice, with the width of its fixed edges in texture pixels.
struct NineSliceTexture {
    TexturePtr texture;
    float borderPx = 0.0f;
};

class Shapes {
public:
    explicit Shapes(IRenderer& renderer, std::size_t maxEntries = 512, std::size_t maxBytes = std::size_t{64} << 20);

    // ---- Pixel buffers: RGBA8888 (0xRRGGBBAA), row-major, straight alpha.
    static std::vector<std::uint32_t> RoundedRectPixels(int width, int height, const RoundedRectStyle& style);
    // A soft shadow of a `width` x `height` rounded rectangle: the image is larger by `blur` on
    // every side, and the shadow fades out across 2 x `blur` around the shape's edge.
    static std::vector<std::uint32_t> ShadowPixels(int width, int height, float radius, float blur, Color color);
    static std::vector<std::uint32_t> DiscPixels(int diameter, Color fill, float borderWidth = 0.0f,
                                                 Color border = Color::Black());
    static std::vector<std::uint32_t> VerticalGradientPixels(int width, int height, Color top, Color bottom);

    // ---- Cached textures (null for a non-positive size).
    TexturePtr RoundedRect(int width, int height, const RoundedRectStyle& style);
    // Image size (width + 2 blur) x (height + 2 blur): draw it over the rectangle grown by `blur`.
    TexturePtr Shadow(int width, int height, float radius, float blur, Color color);
    TexturePtr Disc(int diameter, Color fill, float borderWidth = 0.0f, Color border = Color::Black());
    TexturePtr VerticalGradient(int width, int height, Color top, Color bottom);
    // The smallest rounded rectangle that draws panels of any size through DrawNineSlice.
    NineSliceTexture RoundedPanel(const RoundedRectStyle& style);
    // The soft shadow of RoundedPanel(radius): draw it over the panel's rectangle grown by `blur`.
    NineSliceTexture PanelShadow(float radius, float blur, Color color);

    std::size_t CachedTextures() const { return _cache.Entries(); }

private:
    TexturePtr Make(const std::string& key, int width, int height, const std::vector<std::uint32_t>& pixels);

    IRenderer& _renderer;
    TextureCache _cache;
};

// Draws `texture` over `dest` with its outer `borderPx` texture pixels kept unstretched: corners
// at their own size, edges stretched along one axis, the centre along both. The edges are drawn
// `destBorderPx` wide (0: same as borderPx), shrunk when `dest` is too small to hold two of them.
void DrawNineSlice(IRenderer& renderer, const TexturePtr& texture, const RectF& dest, float borderPx, Color tint,
                   float destBorderPx = 0.0f);

}  // namespace simmer
