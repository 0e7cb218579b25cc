#include "platform/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/render/SdlRenderer.h"
#include "platform/render/SoftBlit.h"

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
// rotated, clipped and many-triangle draws over a textured backdrop drawn one texel per pixel, and
// a fill passing under a picture solid but for its corners.
TEST(FrameDamageTest, PartialRedrawGivesTheWholeRedrawsPicture) {
    std::string error;
    // One thread draws the whole frames, four share out the parts: neither may change a pixel.
    RendererOptions whole;
    whole.partialRedraw = false;
    whole.drawThreads = 1;
    RendererOptions shared;
    shared.drawThreads = 4;
    auto full = SdlRenderer::CreateOffscreen(W, H, error, whole);
    auto partial = SdlRenderer::CreateOffscreen(W, H, error, shared);
    ASSERT_TRUE(full && partial) << error;

    std::vector<std::uint32_t> gradient(W * H);
    for (std::size_t i = 0; i < gradient.size(); ++i) {
        gradient[i] = 0xFF0000FFu - static_cast<std::uint32_t>(i * 0x01020300u);
    }
    // Solid but for its corners: what is under a corner must still show.
    std::vector<std::uint32_t> panel(24 * 20, 0x3060C0FFu);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            if ((x < 4 || x >= 20) && (y < 4 || y >= 16)) {
                panel[static_cast<std::size_t>(y * 24 + x)] = 0x3060C000u;
            }
        }
    }
    const auto draw = [&](IRenderer& r, const TexturePtr& backdrop, const TexturePtr& solid, int frame) {
        r.BeginFrame(Color::Hex(0x202020));
        r.DrawTexture(backdrop, QuadFromRect({0, 0, W, H}), Color{1, 1, 1, 1});
        r.FillRect({5.0f + 7.0f * frame, 10, 30, 25}, Color{0.2f, 0.8f, 0.3f, 0.6f});
        r.DrawTexture(solid, QuadFromRect({20, 12, 24, 20}), Color{1, 1, 1, 1});
        // Held at a size and a tint, later frames draw it from a scaled, tinted copy.
        r.DrawTexture(backdrop, QuadFromRect({140, 80, 50, 30}), Color{0.7f, 0.7f, 0.7f, 0.8f});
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
    const TexturePtr fullPanel = full->CreateTexture(24, 20, panel);
    const TexturePtr partialPanel = partial->CreateTexture(24, 20, panel);
    long long redrawn = 0;
    for (int frame = 0; frame < 5; ++frame) {
        draw(*full, fullBackdrop, fullPanel, frame == 2 ? 1 : frame);
        draw(*partial, partialBackdrop, partialPanel, frame == 2 ? 1 : frame);
        if (frame > 0) {
            redrawn += partial->LastRedrawnPixels();
        }
        int fw = 0, fh = 0, pw = 0, ph = 0;
        const auto expected = full->ReadPixels(fw, fh);
        const auto actual = partial->ReadPixels(pw, ph);
        ASSERT_EQ(expected.size(), actual.size());
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differing += expected[i] != actual[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_LT(redrawn, 4LL * W * H) << "later frames redraw only part of the picture";
    EXPECT_GT(partial->LastRedrawnPixels(), 0);

    // Asked to, the next frame is drawn whole.
    partial->RedrawWhole();
    draw(*partial, partialBackdrop, partialPanel, 4);
    EXPECT_EQ(partial->LastRedrawnPixels(), static_cast<long long>(W) * H);
}

// Frames drawn in parts must be the very pixels of the same frames drawn whole by the same kind of
// renderer, whatever fast path each draw takes: an opaque backdrop that hides what is under it, a
// picture drawn scaled while it moves and grows (cut by the redrawn areas at every step), a tinted
// picture held at a size, a turned picture, a translucent fill over the opaque backdrop, and a held
// triangle batch.
TEST(FrameDamageTest, PartsOfAFrameAreThePixelsOfTheWholeFrame) {
    std::string error;
    auto parts = SdlRenderer::CreateOffscreen(W, H, error);
    auto whole = SdlRenderer::CreateOffscreen(W, H, error);
    ASSERT_TRUE(parts && whole) << error;

    std::vector<std::uint32_t> backdrop(W * H), sprite(17 * 13);
    for (std::size_t i = 0; i < backdrop.size(); ++i) {
        backdrop[i] = 0xFF0000FFu - static_cast<std::uint32_t>((i * 7919u % 251u) * 0x01010100u);
    }
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        const std::uint32_t alpha = i % 5 == 0 ? 0x40u : 0xFFu;
        sprite[i] = (static_cast<std::uint32_t>(i * 40503u) & 0xFFFFFF00u) | alpha;
    }
    struct Pictures {
        TexturePtr backdrop, sprite;
    };
    const Pictures forParts{parts->CreateTexture(W, H, backdrop), parts->CreateTexture(17, 13, sprite)};
    const Pictures forWhole{whole->CreateTexture(W, H, backdrop), whole->CreateTexture(17, 13, sprite)};
    ASSERT_TRUE(forParts.backdrop && forParts.sprite && forWhole.backdrop && forWhole.sprite);

    const auto draw = [&](IRenderer& r, const Pictures& p, int frame) {
        r.BeginFrame(Color::Hex(0x202020));
        r.FillRect({0, 0, W, H}, Color::Hex(0x808080));  // hidden under the backdrop
        r.DrawTexture(p.backdrop, QuadFromRect({0, 0, W, H}), Color{1, 1, 1, 1});
        const float grow = 1.3f * static_cast<float>(frame);
        r.DrawTexture(p.sprite, QuadFromRect({10.6f + 9.3f * frame, 7.2f + 5.1f * frame, 40 + grow, 31 + grow}),
                      Color{1, 1, 1, 0.9f});
        r.DrawTexture(p.sprite, QuadFromRect({120, 70, 44, 37}), Color{0.7f, 0.7f, 0.7f, 1});
        r.FillRect({frame * 11.0f, 60, 35, 30}, Color{0.2f, 0.5f, 0.9f, 0.5f});
        const float a = 0.37f * static_cast<float>(frame);
        Quad turned;
        for (int i = 0; i < 4; ++i) {
            const float t = a + 1.5708f * static_cast<float>(i) + 0.785f;
            turned[static_cast<std::size_t>(i)] = {150 + 22 * std::cos(t), 30 + 22 * std::sin(t)};
        }
        r.DrawTexture(p.sprite, turned, Color{1, 0.9f, 0.8f, 1});
        std::vector<Vertex> ring;
        for (int i = 0; i < 16; ++i) {
            const float t0 = 0.3927f * static_cast<float>(i), t1 = 0.3927f * static_cast<float>(i + 1);
            ring.push_back({{60, 90}, Color{1, 0.8f, 0.2f, 0.7f}, {}});
            ring.push_back({{60 + 20 * std::cos(t0), 90 + 20 * std::sin(t0)}, Color{1, 0.3f, 0.2f, 0.4f}, {}});
            ring.push_back({{60 + 20 * std::cos(t1), 90 + 20 * std::sin(t1)}, Color{1, 0.3f, 0.2f, 0.4f}, {}});
        }
        r.DrawTriangles(ring, nullptr);
        r.EndFrame();
    };
    long long redrawn = 0;
    for (int frame = 0; frame < 8; ++frame) {
        draw(*parts, forParts, frame < 6 ? frame : 5);
        whole->RedrawWhole();
        draw(*whole, forWhole, frame < 6 ? frame : 5);
        redrawn += parts->LastRedrawnPixels();
        int pw = 0, ph = 0, ww = 0, wh = 0;
        const auto expected = whole->ReadPixels(ww, wh);
        const auto actual = parts->ReadPixels(pw, ph);
        ASSERT_EQ(expected.size(), actual.size());
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differing += expected[i] != actual[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_LT(redrawn, 6LL * W * H) << "frames after the first redraw only part of the picture";
    EXPECT_EQ(parts->LastRedrawnPixels(), 0) << "a frame like the last one draws nothing again";
}

// A draw partly under later opaque ones is left out only where they hide it: the frame is the one
// the blitters give drawing every draw whole, one over the other, whether an opaque picture covers
// either side of a translucent one (with a translucent fill between them), its top or bottom, its
// middle or a corner.
TEST(FrameDamageTest, DrawsPartlyUnderOpaqueOnesKeepWhatShows) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(W, H, error);
    ASSERT_TRUE(renderer) << error;
    const auto rgba = [](int w, int h, std::uint32_t seed, bool opaque) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t noise = static_cast<std::uint32_t>((i + seed) * 2654435761u);
            pixels[i] = opaque ? noise | 0xFFu : (i % 7 == 0 ? noise & 0xFFFFFF00u : noise);
        }
        return pixels;
    };
    struct Picture {
        int x, y, w, h;
        std::vector<std::uint32_t> pixels;
        TexturePtr texture;
    };
    std::vector<Picture> pictures = {{0, 0, W, H, rgba(W, H, 1, true), nullptr},         // backdrop
                                     {20, 20, 60, 40, rgba(60, 40, 2, false), nullptr},  // translucent
                                     {50, 10, 40, 60, rgba(40, 60, 3, true), nullptr},   // its right side
                                     {100, 30, 50, 50, rgba(50, 50, 4, false), nullptr},
                                     {95, 60, 60, 30, rgba(60, 30, 5, true), nullptr},   // its bottom
                                     {115, 40, 10, 10, rgba(10, 10, 6, true), nullptr},  // its middle
                                     {160, 5, 30, 30, rgba(30, 30, 7, false), nullptr},
                                     {175, 20, 25, 25, rgba(25, 25, 8, true), nullptr},  // a corner
                                     {10, 80, 40, 30, rgba(40, 30, 9, false), nullptr},
                                     {0, 75, 25, 40, rgba(25, 40, 10, true), nullptr},  // its left side
                                     {60, 85, 40, 30, rgba(40, 30, 11, false), nullptr},
                                     {55, 80, 50, 10, rgba(50, 10, 12, true), nullptr}};  // its top
    for (Picture& p : pictures) {
        p.texture = renderer->CreateTexture(p.w, p.h, p.pixels);
        ASSERT_TRUE(p.texture);
    }
    const RectF fill{40, 15, 30, 50};  // half white, between the translucent picture and its cover
    renderer->BeginFrame(Color::Hex(0x000000));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        renderer->DrawTexture(p.texture,
                              QuadFromRect({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                                            static_cast<float>(p.h)}),
                              Color{1, 1, 1, 1});
        if (i == 1) {
            renderer->FillRect(fill, Color{1, 1, 1, 0.5f});
        }
    }
    renderer->EndFrame();

    std::vector<std::uint32_t> expected(static_cast<std::size_t>(W) * H);
    const soft::Plane plane{expected.data(), W, H, W};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        std::vector<std::uint32_t> argb(p.pixels.size());
        for (std::size_t k = 0; k < argb.size(); ++k) {
            argb[k] = (p.pixels[k] >> 8) | (p.pixels[k] << 24);
        }
        soft::Copy(plane, p.x, p.y, {argb.data(), p.w, p.h, p.w}, {0, 0, p.w, p.h}, {}, soft::Blend::Over,
                   plane.Bounds());
        if (i == 1) {
            soft::Fill(plane, {40, 15, 70, 65}, {255, 255, 255, 128}, soft::Blend::Over, plane.Bounds());
        }
    }
    int w = 0, h = 0;
    const std::vector<std::uint32_t> actual = renderer->ReadPixels(w, h);
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            const std::uint32_t want = (expected[i] << 8) | (expected[i] >> 24);  // read back as RGBA
            ASSERT_EQ(actual[i], want) << "pixel " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace simmer::test
