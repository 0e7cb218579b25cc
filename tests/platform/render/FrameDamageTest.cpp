#include "platform/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/render/SdlRenderer.h"

namespace simmer::test {
namespace {

constexpr int W = 200, H = 120;

long long Area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) {
        a += r.Area();
    }
    return a;
}

bool Covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects) {
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) {
            return true;
        }
    }
    return false;
}

// Runs one frame of (hash, bounds) draws and returns what must be drawn again.
std::vector<PixelRect> Frame(FrameDamage& damage, const std::vector<std::pair<std::uint64_t, PixelRect>>& draws) {
    damage.Begin(W, H);
    for (const auto& [hash, bounds] : draws) {
        damage.Add(hash, bounds);
    }
    return damage.Finish();
}

TEST(FrameDamageTest, RedrawsOnlyWhereTheOrderedDrawsChanged) {
    FrameDamage damage;
    const PixelRect back{0, 0, W, H}, a{10, 10, 40, 40}, b{20, 20, 60, 50};
    EXPECT_EQ(Area(Frame(damage, {{1, back}, {2, a}, {3, b}})), W * H) << "the first frame is drawn whole";
    EXPECT_TRUE(Frame(damage, {{1, back}, {2, a}, {3, b}}).empty()) << "nothing changed";

    // `a` moves right: its old and new cells are dirty, the far corner is not.
    const PixelRect moved{130, 70, 160, 100};
    const auto rects = Frame(damage, {{1, back}, {2, moved}, {3, b}});
    EXPECT_TRUE(Covers(rects, 15, 15));
    EXPECT_TRUE(Covers(rects, 140, 80));
    EXPECT_FALSE(Covers(rects, 190, 5));
    EXPECT_LT(Area(rects), W * H / 2);

    // Same draws in another order paint other pixels where they overlap.
    Frame(damage, {{1, back}, {2, a}, {3, b}});
    const auto swapped = Frame(damage, {{1, back}, {3, b}, {2, a}});
    EXPECT_TRUE(Covers(swapped, 25, 25));
    EXPECT_FALSE(Covers(swapped, 150, 100));

    damage.Invalidate();
    EXPECT_EQ(Area(Frame(damage, {{1, back}, {3, b}, {2, a}})), W * H);
    damage.Begin(W + 10, H);
    EXPECT_EQ(Area(damage.Finish()), (W + 10) * H) << "a new size is drawn whole";
}

TEST(FrameDamageTest, DirtyCellsMergeIntoFewRectangles) {
    FrameDamage damage;
    Frame(damage, {{1, {0, 0, W, H}}});
    const auto rects = Frame(damage, {{1, {0, 0, W, H}}, {9, {40, 40, 100, 90}}});
    EXPECT_EQ(rects.size(), 1u);
    EXPECT_EQ(Area(rects), 96 * 64) << "cells 32 px wide: x from 32 to 128, y from 32 to 96";
}

// A sequence of frames drawn with and without partial redraw must give the same pictures: moving,
// rotated, clipped and many-triangle draws over a textured backdrop drawn one texel per pixel.
// (A texture drawn scaled and cut at a redrawn area's edge may be sampled a texel apart there,
// which is why screenshots are drawn whole.)
TEST(FrameDamageTest, PartialRedrawGivesTheWholeRedrawsPicture) {
    std::string error;
    RendererOptions whole;
    whole.partialRedraw = false;
    auto full = SdlRenderer::CreateOffscreen(W, H, error, whole);
    auto partial = SdlRenderer::CreateOffscreen(W, H, error);
    ASSERT_TRUE(full && partial) << error;

    std::vector<std::uint32_t> gradient(W * H);
    for (std::size_t i = 0; i < gradient.size(); ++i) {
        gradient[i] = 0xFF0000FFu - static_cast<std::uint32_t>(i * 0x01020300u);
    }
    const auto draw = [&](IRenderer& r, const TexturePtr& backdrop, int frame) {
        r.BeginFrame(Color::Hex(0x202020));
        r.DrawTexture(backdrop, QuadFromRect({0, 0, W, H}), Color{1, 1, 1, 1});
        r.FillRect({5.0f + 7.0f * frame, 10, 30, 25}, Color{0.2f, 0.8f, 0.3f, 0.6f});
        const float a = 0.3f * frame;
        const Vec2 c{120, 60};
        Quad q;
        for (int i = 0; i < 4; ++i) {
            const float t = a + 1.5708f * static_cast<float>(i);
            q[static_cast<std::size_t>(i)] = {c.x + 25 * std::cos(t), c.y + 25 * std::sin(t)};
        }
        r.FillQuad(q, Color{0.9f, 0.4f, 0.1f, 0.8f});
        r.SetClip(RectF{50, 30, 80, 60});
        std::vector<Vertex> fan;
        for (int i = 0; i < 12; ++i) {
            const float t0 = 0.5236f * static_cast<float>(i), t1 = 0.5236f * static_cast<float>(i + 1);
            fan.push_back({{90, 70}, Color{1, 1, 1, 0.9f}, {}});
            fan.push_back({{90 + 45 * std::cos(t0), 70 + 45 * std::sin(t0)}, Color{0, 0, 1, 0.2f}, {}});
            fan.push_back({{90 + 45 * std::cos(t1), 70 + 45 * std::sin(t1)}, Color{0, 0, 1, 0.2f}, {}});
        }
        r.DrawTriangles(fan, nullptr);
        r.SetClip(std::nullopt);
        r.EndFrame();
    };
    const TexturePtr fullBackdrop = full->CreateTexture(W, H, gradient);
    const TexturePtr partialBackdrop = partial->CreateTexture(W, H, gradient);
    long long redrawn = 0;
    for (int frame = 0; frame < 5; ++frame) {
        draw(*full, fullBackdrop, frame == 2 ? 1 : frame);
        draw(*partial, partialBackdrop, frame == 2 ? 1 : frame);
        if (frame > 0) {
            redrawn += partial->LastRedrawnPixels();
        }
        int fw = 0, fh = 0, pw = 0, ph = 0;
        const auto expected = full->ReadPixels(fw, fh);
        const auto actual = partial->ReadPixels(pw, ph);
        ASSERT_EQ(expected.size(), actual.size());
        // Pixels apart by more than a rounding step.
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(static_cast<int>((expected[i] >> shift) & 0xFF) -
                             static_cast<int>((actual[i] >> shift) & 0xFF)) > 2) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_LT(redrawn, 4LL * W * H) << "later frames redraw only part of the picture";
    EXPECT_GT(partial->LastRedrawnPixels(), 0);

    // Asked to, the next frame is drawn whole.
    partial->RedrawWhole();
    draw(*partial, partialBackdrop, 4);
    EXPECT_EQ(partial->LastRedrawnPixels(), static_cast<long long>(W) * H);
}

}  // namespace
}  // namespace simmer::test
