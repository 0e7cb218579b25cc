/*
 * Checks the generated shape pictures at three levels. The pixel functions are called directly and
 * their buffers inspected, with no renderer involved. The texture cache and the nine-slice
 * geometry run on a NullRenderer, where handles and recorded triangles can be compared without
 * drawing. The last test draws a panel and its shadow offscreen and reads the frame back, so it
 * covers the whole path from small texture to stretched result.
 */
#include "platform/render/Shapes.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/NullRenderer.h"

namespace simmer::test {
namespace {

constexpr Color Panel = Color::Hex(0xFFFDF7);
constexpr Color PanelEdge = Color::Hex(0xE8D5B5);
// The two colours above as bytes, 0xFFFDF7 being FF, FD, F7 with full alpha; change both forms
// together.
const Rgba PanelPx{0xFF, 0xFD, 0xF7, 0xFF};
const Rgba PanelEdgePx{0xE8, 0xD5, 0xB5, 0xFF};

// Rows are packed without padding, so the index is y * width + x. An index past the buffer throws,
// but x must stay below width or it reads from the next row.
Rgba At(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
    return Rgba::From(pixels.at(static_cast<std::size_t>(y) * width + x));
}

// Keeps the triangles drawn, to look at the 9-slice geometry.
class TriangleRecorder : public NullRenderer {
public:
    void DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) override {
        NullRenderer::DrawTriangles(vertices, texture);
        // Appends, because one nine-slice may arrive in several calls; a test that draws more than
        // once clears the list in between.
        drawn.insert(drawn.end(), vertices.begin(), vertices.end());
    }
    std::vector<Vertex> drawn;
};

TEST(ShapesTest, RoundedRectIsClearInTheCornerOpaqueInsideAndSmoothOnTheCurve) {
    // With a border width of 0 the black border colour must not show anywhere.
    const RoundedRectStyle style{Panel, 16.0f, 0.0f, Color::Black()};
    const auto pixels = Shapes::RoundedRectPixels(64, 48, style);
    ASSERT_EQ(pixels.size(), 64u * 48u);
    // Pixel 2, 2 is inside the square but outside the arc: its centre is 13.5 px from the arc's
    // centre on both axes, about 19.1 away, more than the radius of 16.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}, {2, 2}}) {
        EXPECT_EQ(At(pixels, 64, x, y).a, 0) << x << "," << y;
    }
    EXPECT_TRUE(At(pixels, 64, 32, 24).Near(PanelPx, 0));
    EXPECT_TRUE(At(pixels, 64, 32, 0).Near(PanelPx, 0));  // straight edges are fully covered
    EXPECT_TRUE(At(pixels, 64, 0, 24).Near(PanelPx, 0));
    // Along the diagonal through the corner, coverage rises through partial values.
    int partial = 0;
    // The arc crosses the diagonal about 16 - 16 / 1.414 = 4.7 px in, so a smooth edge leaves a
    // half-covered pixel around there.
    for (int i = 0; i < 16; ++i) {
        const int a = At(pixels, 64, i, i).a;
        partial += a > 0 && a < 255 ? 1 : 0;
        if (i > 0) {
            EXPECT_GE(a, At(pixels, 64, i - 1, i - 1).a);
        }
    }
    EXPECT_GE(partial, 1);
}

TEST(ShapesTest, BorderIsDrawnInsideTheEdge) {
    const RoundedRectStyle style{Panel, 12.0f, 3.0f, PanelEdge};
    const auto pixels = Shapes::RoundedRectPixels(60, 60, style);
    // The 3 px border fills rows 0 to 2 and, on the right, columns 57 to 59; row 6 is well past
    // it.
    EXPECT_TRUE(At(pixels, 60, 30, 1).Near(PanelEdgePx, 0));
    EXPECT_TRUE(At(pixels, 60, 58, 30).Near(PanelEdgePx, 0));
    EXPECT_TRUE(At(pixels, 60, 30, 6).Near(PanelPx, 0));
    EXPECT_EQ(At(pixels, 60, 0, 0).a, 0);
}

TEST(ShapesTest, DiscIsRound) {
    // An odd diameter puts pixel 20 exactly on the centre. Pixel 4, 4 is 16 px away on both axes,
    // about 22.6, beyond the radius of 20.5.
    const auto pixels = Shapes::DiscPixels(41, Color::Hex(0xF5C242));
    EXPECT_EQ(At(pixels, 41, 20, 20).a, 255);
    EXPECT_EQ(At(pixels, 41, 20, 0).a, 255);  // top of the circle
    EXPECT_EQ(At(pixels, 41, 4, 4).a, 0);     // outside the circle, inside its square
    EXPECT_EQ(At(pixels, 41, 0, 0).a, 0);
}

TEST(ShapesTest, ShadowIsLargerByTheBlurAndFadesOutwards) {
    const Color shadow(0, 0, 0, 0.5f);
    // The blur is added on both sides, 40 + 2 * 10 = 60, so the shape itself covers pixels 10 to
    // 49.
    const auto pixels = Shapes::ShadowPixels(40, 40, 8.0f, 10.0f, shadow);
    ASSERT_EQ(pixels.size(), 60u * 60u);
    // Half of 255 is 127.5, so the middle keeps the shadow's full alpha.
    EXPECT_NEAR(At(pixels, 60, 30, 30).a, 128, 2);
    EXPECT_LE(At(pixels, 60, 0, 30).a, 2);
    EXPECT_EQ(At(pixels, 60, 0, 0).a, 0);
    // From the outer edge to the middle, alpha may stay level but never drops.
    for (int x = 1; x <= 30; ++x) {
        EXPECT_GE(At(pixels, 60, x, 30).a, At(pixels, 60, x - 1, 30).a) << x;
    }
    EXPECT_GT(At(pixels, 60, 8, 30).a, 10);  // soft: already visible outside the shape
}

TEST(ShapesTest, VerticalGradientRunsFromTopToBottomColour) {
    const Color top = Color::Hex(0xFFF4E0), bottom = Color::Hex(0xFBE3C0);
    const auto pixels = Shapes::VerticalGradientPixels(3, 64, top, bottom);
    EXPECT_TRUE(At(pixels, 3, 0, 0).Near({0xFF, 0xF4, 0xE0, 255}, 1));
    EXPECT_TRUE(At(pixels, 3, 2, 63).Near({0xFB, 0xE3, 0xC0, 255}, 1));
    // Blue has the widest range of the three channels, 0xE0 down to 0xC0, so it shows a step in
    // the wrong direction best.
    for (int y = 1; y < 64; ++y) {
        EXPECT_LE(At(pixels, 3, 1, y).b, At(pixels, 3, 1, y - 1).b);
    }
}

TEST(ShapesTest, TexturesAreCachedByParameters) {
    NullRenderer renderer;
    Shapes shapes(renderer);
    const RoundedRectStyle style{Panel, 16.0f, 2.0f, PanelEdge};
    const TexturePtr first = shapes.RoundedRect(80, 40, style);
    ASSERT_TRUE(first);
    // Equal handles mean the same texture was returned, not a second one with the same pixels.
    EXPECT_EQ(shapes.RoundedRect(80, 40, style), first);
    EXPECT_NE(shapes.RoundedRect(80, 40, {Panel, 16.0f, 3.0f, PanelEdge}), first);
    EXPECT_NE(shapes.RoundedRect(80, 40, {Panel, 16.0f, 2.0f, Color::Black()}), first);
    EXPECT_NE(shapes.Disc(40, Panel), shapes.Disc(41, Panel));
    EXPECT_EQ(shapes.VerticalGradient(1, 32, Panel, PanelEdge), shapes.VerticalGradient(1, 32, Panel, PanelEdge));
    const TexturePtr shadow = shapes.Shadow(40, 20, 8, 6, Color(0, 0, 0, 0.3f));
    ASSERT_TRUE(shadow);
    // 40 + 2 * 6: the blur widens the texture here as it does the pixel buffer.
    EXPECT_EQ(shadow->Width(), 52);
    // An empty size gives a null texture and no cache entry, so the count below stays at seven.
    EXPECT_FALSE(shapes.RoundedRect(0, 10, style));
    EXPECT_EQ(shapes.CachedTextures(), 7u) << "three rects, two discs, one gradient, one shadow";
}

TEST(ShapesTest, NineSliceCoversTheDestinationWithoutFoldingWhenSmall) {
    TriangleRecorder renderer;
    // The texels are all zero because only the geometry is looked at.
    const TexturePtr texture = renderer.CreateTexture(36, 36, std::vector<std::uint32_t>(36 * 36));
    struct Case {
        RectF dest;
        float border;
        float destBorder;
    };
    // The second destination, 20 x 12, is smaller than two borders of 17, so they must shrink to
    // fit. The third draws the 17 px source border 34 px wide, taking 68 of the 100.
    const Case cases[] = {{{10, 20, 300, 120}, 17, 0}, {{0, 0, 20, 12}, 17, 0}, {{5, 5, 100, 100}, 17, 34}};
    for (const Case& c : cases) {
        renderer.drawn.clear();
        DrawNineSlice(renderer, texture, c.dest, c.border, Color::White(), c.destBorder);
        ASSERT_FALSE(renderer.drawn.empty());
        ASSERT_EQ(renderer.drawn.size() % 3, 0u);
        float area = 0;
        for (std::size_t i = 0; i < renderer.drawn.size(); i += 3) {
            const Vec2 a = renderer.drawn[i].position, b = renderer.drawn[i + 1].position,
                       d = renderer.drawn[i + 2].position;
            // Half the cross product of two sides: its sign gives the winding. Being strictly
            // above zero also rules out flat triangles, so slices squeezed to nothing must be left
            // out.
            const float signedArea = 0.5f * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
            EXPECT_GT(signedArea, 0.0f);  // one winding, nothing folded over
            area += signedArea;
            for (const Vertex& v : {renderer.drawn[i], renderer.drawn[i + 1], renderer.drawn[i + 2]}) {
                EXPECT_GE(v.position.x, c.dest.x - 1e-3f);
                EXPECT_LE(v.position.x, c.dest.x + c.dest.w + 1e-3f);
                EXPECT_GE(v.uv.x, 0.0f);
                EXPECT_LE(v.uv.y, 1.0f);
            }
        }
        // A gap would leave the sum short and an overlap would push it over; the first case must
        // add up to 300 * 120 = 36000.
        EXPECT_NEAR(area, c.dest.w * c.dest.h, 0.5f);
    }
}

TEST(ShapesTest, NineSlicePanelKeepsCornerAndBorderAtAnySize) {
    auto renderer = MakeOffscreen(400, 200);
    ASSERT_TRUE(renderer);
    Shapes shapes(*renderer);
    // No size is passed: one small texture serves panels of every size, and DrawNineSlice
    // stretches just the parts between the corners.
    const NineSliceTexture panel = shapes.RoundedPanel({Panel, 16.0f, 2.0f, PanelEdge});
    ASSERT_TRUE(panel.texture);
    EXPECT_LT(panel.texture->Width(), 48);

    // Covers x 20 to 379 and y 20 to 179, which is why the right border is probed at 379.
    const RectF dest{20, 20, 360, 160};
    renderer->BeginFrame(Color::Black());
    DrawNineSlice(*renderer, panel.texture, dest, panel.borderPx, Color::White());
    renderer->EndFrame();
    const Frame frame = Frame::Read(*renderer);
    EXPECT_TRUE(frame.At(200, 100).Near(PanelPx, 2)) << frame.At(200, 100);
    EXPECT_TRUE(frame.At(200, 20).Near(PanelEdgePx, 8)) << frame.At(200, 20);    // top border, 2 px
    EXPECT_TRUE(frame.At(379, 100).Near(PanelEdgePx, 8)) << frame.At(379, 100);  // right border
    // Four pixels down is past the 2 px border, so the border has not grown with the panel.
    EXPECT_TRUE(frame.At(200, 24).Near(PanelPx, 4)) << frame.At(200, 24);
    // The 16 px corner is as round as the small texture's, not stretched with the panel.
    EXPECT_TRUE(frame.At(21, 21).Near({0, 0, 0, 255}, 4)) << frame.At(21, 21);
    // Second pixel from the right and bottom edges, the mirror image of 21, 21.
    EXPECT_TRUE(frame.At(378, 178).Near({0, 0, 0, 255}, 4)) << frame.At(378, 178);
    EXPECT_TRUE(frame.At(40, 40).Near(PanelPx, 4)) << frame.At(40, 40);

    // The matching shadow is full strength in its middle and gone at its outer edge.
    const NineSliceTexture shadow = shapes.PanelShadow(16.0f, 12.0f, Color(0, 0, 0, 1));
    ASSERT_TRUE(shadow.texture);
    // A white background lets the black shadow show: black where it is full, white where it has
    // faded out.
    renderer->BeginFrame(Color::White());
    DrawNineSlice(*renderer, shadow.texture, {8, 8, 384, 184}, shadow.borderPx, Color::White());
    renderer->EndFrame();
    const Frame shadowed = Frame::Read(*renderer);
    EXPECT_TRUE(shadowed.At(200, 100).Near({0, 0, 0, 255}, 4)) << shadowed.At(200, 100);
    EXPECT_TRUE(shadowed.At(200, 8).Near({255, 255, 255, 255}, 6)) << shadowed.At(200, 8);
}

}  // namespace
}  // namespace simmer::test
