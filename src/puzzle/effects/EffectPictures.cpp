/*
 * Paints the effect pictures pixel by pixel in memory and turns them into textures. A name with
 * the drawn prefix selects one of the painters below, and other names go to the renderer as emoji.
 * The painters stack rounded shapes with Blit and add lines with Stroke, so the order of calls is
 * the order of layers.
 */
#include "puzzle/effects/EffectPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Services.h"
#include "puzzle/view/PixelArt.h"

namespace simmer {

namespace {

constexpr int N = EffectPictures::Pixels;
constexpr float Radius = 0.16f * N;

struct Segment {
    float x0, y0, x1, y1;
};

float DistanceToSegment(float px, float py, const Segment& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float len2 = dx * dx + dy * dy;
    // The point is projected onto the line and clamped to the ends. For a segment from (0,0) to
    // (10,0) and the point (13,4), t is 1.3, clamped to 1, and the distance is 5. A segment of
    // zero length gives t = 0, the distance to a single point, which is how the nails become round
    // dots.
    float t = len2 > 0.0f ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float cx = s.x0 + t * dx - px, cy = s.y0 + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Anti-aliased strokes drawn over the image, clipped to its own opaque area so nothing leaves the
// tile's rounded outline.
void Stroke(PixelImage& image, const std::vector<Segment>& segments, float width, Color color) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t& d = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            // The low byte is alpha; fully transparent pixels are skipped, so a shape must be
            // blitted before strokes can show on it.
            if ((d & 0xFF) == 0) {
                continue;
            }
            float nearest = 1e9f;
            for (const Segment& s : segments) {
                // Taking the nearest of all segments blends each pixel once per call, so
                // translucent lines do not darken where they meet. The added halves measure from
                // the pixel's centre.
                nearest = std::min(nearest, DistanceToSegment(x + 0.5f, y + 0.5f, s));
            }
            // The edge fades over one pixel: at width 3 the cover is 1 up to a distance of 1, 0.5
            // at 1.5 and 0 from 2 on. An empty list leaves the distance huge and draws nothing.
            const float cover = std::clamp(width * 0.5f + 0.5f - nearest, 0.0f, 1.0f);
            if (cover > 0.0f) {
                d = PixelArt::Over(PixelArt::Pack(color.WithAlpha(color.a * cover)), d);
            }
        }
    }
}

// Slatted wood: three planks with dark gaps, a diagonal brace and a nail at each plank end.
PixelImage Crate() {
    const Color edge = Color::Hex(0x8E5B32);
    PixelImage image = PixelArt::Rounded(N, N, Radius, edge);
    PixelArt::Blit(image, PixelArt::Rounded(N - 12, N - 16, Radius - 4, Color::Hex(0xC8925A)), 6, 6);
    // Integer division drops the remainder: with N = 128 a plank takes 35 rows, so planks start at
    // rows 10, 45 and 80, each 31 high with a gap of 4.
    const int plank = (N - 22) / 3;
    for (int i = 0; i < 3; ++i) {
        const Color wood = i % 2 == 0 ? Color::Hex(0xD6A36A) : Color::Hex(0xCB955C);
        PixelArt::Blit(image, PixelArt::Rounded(N - 24, plank - 4, 5.0f, wood), 12, 10 + i * plank);
    }
    Stroke(image, {{18.0f, N - 22.0f, N - 18.0f, 18.0f}}, 14.0f, Color::Hex(0x9C6A3D));
    // The same line again, narrower and lighter, leaves a dark rim of 3 pixels on each side of the
    // brace.
    Stroke(image, {{18.0f, N - 22.0f, N - 18.0f, 18.0f}}, 8.0f, Color::Hex(0xB88250));
    std::vector<Segment> grain;
    for (int i = 0; i < 3; ++i) {
        const float y = 10.0f + i * plank + plank * 0.5f;
        grain.push_back({24.0f, y - 2.0f, 54.0f, y - 3.0f});
        grain.push_back({70.0f, y + 3.0f, 104.0f, y + 2.0f});
    }
    Stroke(image, grain, 1.5f, Color::Hex(0xA8743F, 0.7f));
    for (int i = 0; i < 3; ++i) {
        const float y = 10.0f + i * plank + plank * 0.5f;
        for (float x : {20.0f, N - 20.0f}) {
            Stroke(image, {{x, y, x, y}}, 7.0f, Color::Hex(0x6E4424));
        }
    }
    return image;
}

// A translucent blue block; each further stage adds cracks.
PixelImage Ice(int stage) {
    PixelImage image = PixelArt::Rounded(N, N, Radius, Color::Hex(0xBFE6FA, 0.62f), 4.0f, Color::Hex(0xE9F8FF, 0.95f));
    Stroke(image, {{22.0f, 40.0f, 40.0f, 22.0f}, {22.0f, 62.0f, 62.0f, 22.0f}}, 5.0f, Color::Hex(0xFFFFFF, 0.75f));
    Stroke(image, {{86.0f, 106.0f, 106.0f, 86.0f}}, 4.0f, Color::Hex(0xFFFFFF, 0.6f));
    const Color crack = Color::Hex(0xFFFFFF, 0.95f);
    if (stage >= 1) {
        Stroke(image,
               {{64.0f, 64.0f, 40.0f, 90.0f},
                {40.0f, 90.0f, 30.0f, 118.0f},
                {64.0f, 64.0f, 96.0f, 52.0f},
                {96.0f, 52.0f, 122.0f, 58.0f},
                {64.0f, 64.0f, 70.0f, 30.0f}},
               3.0f, crack);
    }
    // Stage 2 also draws the stage 1 cracks, and its lines start from their joints and ends, so
    // the cracks seem to grow. Moving a point in the first set means moving its match here.
    if (stage >= 2) {
        Stroke(image,
               {{40.0f, 90.0f, 12.0f, 84.0f},
                {96.0f, 52.0f, 104.0f, 20.0f},
                {70.0f, 30.0f, 58.0f, 6.0f},
                {64.0f, 64.0f, 94.0f, 100.0f},
                {94.0f, 100.0f, 110.0f, 124.0f},
                {94.0f, 100.0f, 122.0f, 96.0f}},
               3.0f, crack);
    }
    return image;
}

// A short twisted rope lying across, with a ring at each end.
PixelImage Link() {
    constexpr int W = N, H = 44;
    PixelImage image(W, H, PixelArt::Pack(Color::Hex(0x000000, 0.0f)));
    // The rope is 22 high from row 11, which centres it in the 44 rows; the lighter core sits 3
    // rows inside it.
    PixelArt::Blit(image, PixelArt::Rounded(W - 24, 22, 11.0f, Color::Hex(0x9A6B35)), 12, 11);
    PixelArt::Blit(image, PixelArt::Rounded(W - 28, 16, 8.0f, Color::Hex(0xD9A766)), 14, 14);
    std::vector<Segment> twists;
    // The twists run between rows 28 and 15, within the core. With W = 128 they start at x = 20,
    // 32 and so on up to 104, eight in all.
    for (float x = 20.0f; x < W - 20.0f; x += 12.0f) {
        twists.push_back({x, 28.0f, x + 8.0f, 15.0f});
    }
    Stroke(image, twists, 3.5f, Color::Hex(0x8A5A28));
    // Each ring is a dark disc of 22 with a pale one of 10 on the same centre, drawn last to cover
    // the rope's ends.
    for (float cx : {12.0f, W - 12.0f}) {
        PixelArt::Blit(image, PixelArt::Rounded(22, 22, 11.0f, Color::Hex(0x6E4424)), static_cast<int>(cx) - 11, 11);
        PixelArt::Blit(image, PixelArt::Rounded(10, 10, 5.0f, Color::Hex(0xF0DDB8)), static_cast<int>(cx) - 5, 17);
    }
    return image;
}

// Whole pixel images by drawn name; width 0 when the name is not drawn.
PixelImage Drawn(std::string_view shape) {
    if (shape == "crate") {
        return Crate();
    }
    if (shape == "ice0" || shape == "ice1" || shape == "ice2") {
        // The last character is the stage, so "ice2" gives 2; the test above admits only 0 to 2.
        return Ice(shape.back() - '0');
    }
    if (shape == "link") {
        return Link();
    }
    return {};
}

bool IsDrawn(std::string_view name, std::string_view& shape) {
    if (!name.starts_with(EffectPictures::DrawnPrefix)) {
        return false;
    }
    // The shape is a view into the caller's name, valid only as long as that text is; it is left
    // untouched when the result is false.
    shape = name.substr(EffectPictures::DrawnPrefix.size());
    return true;
}

}  // namespace

bool EffectPictures::IsKnown(std::string_view name) {
    std::string_view shape;
    if (IsDrawn(name, shape)) {
        // A drawn name is checked by painting it in full, so this costs as much as making the
        // picture. Any other name passes if it is not empty, without asking the renderer.
        return Drawn(shape).width > 0;
    }
    return !name.empty();
}

TexturePtr EffectPictures::Get(std::string_view name) {
    // Null comes back when there is no renderer, and also for a prefixed name that has no painter.
    // Each successful call for a drawn name creates a texture, so callers should keep the result.
    if (!HasServices() || Services().renderer == nullptr) {
        return nullptr;
    }
    std::string_view shape;
    if (!IsDrawn(name, shape)) {
        return Services().renderer->Emoji(name);
    }
    const PixelImage image = Drawn(shape);
    if (image.width == 0) {
        return nullptr;
    }
    return Services().renderer->CreateTexture(image.width, image.height, image.pixels);
}

Vec2 EffectPictures::SizeOf(std::string_view name) {
    std::string_view shape;
    if (!IsDrawn(name, shape)) {
        return {0.8f, 0.8f * 128.0f / 136.0f};  // emoji glyphs are 136 x 128
    }
    if (shape == "link") {
        // This ratio follows the 44 rows in Link and must change with them, or the rope is
        // stretched. An unknown drawn name falls through to the square size.
        return {1.0f, 44.0f / 128.0f};
    }
    return {1.0f, 1.0f};
}

}  // namespace simmer
