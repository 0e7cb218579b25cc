/*
 * Checks the software drawing routines pixel by pixel against slow formulas written out here, and
 * the worker group by counting how often each job runs. Most drawing tests fill a small Picture
 * with noise or a flat colour, keep a copy from before the draw, draw through Target(), and then
 * compare pixels with a reference applied to that copy. Pixels outside the shape or its clip must
 * still match the copy, so stray writes fail as well. Other tests compare a draw with itself,
 * whole and cut into clipped pieces, where results must be bit for bit the same. Random input
 * comes from fixed seeds.
 */
#include "platform/render/SoftBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/WorkerGroup.h"

namespace simmer::soft {
namespace {

// A picture of its own pixels, filled with one value or with noise.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h, std::uint32_t fill = 0xFF000000u) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    static Picture Noise(int w, int h, unsigned seed) {
        Picture p(w, h);
        // The generator is seeded by the caller, so a picture of the same size and seed is the
        // same in every run and a failing pixel can be found again. Noise fills the alpha byte
        // too, so targets are not opaque.
        std::mt19937 random(seed);
        for (std::uint32_t& px : p.pixels) {
            px = random();
        }
        return p;
    }
    // The plane is built on the vector's own storage, so a draw through it changes this picture,
    // and it must not outlive the picture or a resize of its pixels.
    Plane Target() { return {pixels.data(), width, height, width}; }
    ConstPlane Source() const { return {pixels.data(), width, height, width}; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Straight from the definition, in real numbers: channels times alpha plus what shows through.
std::uint32_t ReferenceOver(std::uint32_t src, std::uint32_t dst) {
    // Colours are not premultiplied: the source channel is scaled by alpha here. For 0x80FFFFFF
    // over 0xFF000000, a is 128/255, so each colour channel gives 255 * a + 0 = 128, and alpha
    // gives 128 + 255 * 127/255 = 255, which makes 0xFF808080.
    const double a = (src >> 24) / 255.0;
    const auto mix = [&](int shift, double s) {
        const double d = (dst >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(s * a + d * (1.0 - a))) << shift;
    };
    // Alpha goes through the same mix with 255 as its source value, since 255 * a is the source
    // alpha itself.
    return mix(24, 255) | mix(16, (src >> 16) & 0xFF) | mix(8, (src >> 8) & 0xFF) | mix(0, src & 0xFF);
}

TEST(SoftBlitTest, OverIsTheRoundedDefinitionForEveryAlpha) {
    // 255 * 255 is the largest sum a blend can ask for, as s * a + d * (255 - a) with bytes never
    // exceeds it. No x lands exactly on a half, because 255 is odd, so the rounded answer is never
    // in doubt and the real-number reference can be compared exactly.
    for (std::uint32_t x = 0; x <= 255 * 255; ++x) {
        ASSERT_EQ(Div255(x), static_cast<std::uint32_t>(std::lround(x / 255.0))) << x;
    }
    std::mt19937 random(7);
    // Both ends, their neighbours and the two values around the middle are where a shortcut or an
    // approximate division would first show.
    for (std::uint32_t alpha : {0u, 1u, 127u, 128u, 254u, 255u}) {
        for (int i = 0; i < 500; ++i) {
            const std::uint32_t src = (random() & 0x00FFFFFFu) | alpha << 24, dst = random();
            ASSERT_EQ(Over(src, dst), ReferenceOver(src, dst)) << std::hex << src << " over " << dst;
        }
    }
    EXPECT_EQ(Over(0x80FFFFFFu, 0xFF000000u), 0xFF808080u) << "half white over black is mid grey, still opaque";
}

// The four-at-a-time paths must give every pixel the one-at-a-time result, rows of any length and
// any offset included.
TEST(SoftBlitTest, CopyAndFillAgreeWithThePixelFormulaAtEveryRowLengthAndOffset) {
    // The copy takes columns 1 to 36 of the source to columns 2 to 37 of the target, and rows 0 to
    // 10 to rows 1 to 11. That is why the bounds below are 38 and 12, and why target (x, y) reads
    // source (x - 1, y - 1).
    const Picture source = Picture::Noise(37, 11, 1);
    // The clips leave copied rows of 36, 35 and 1 pixels, and filled rows of 59, 37 and 1, so
    // there are rows that divide by four, rows with pixels left over and rows too short for a
    // group of four.
    for (const PixelRect clip : {PixelRect{0, 0, 64, 32}, PixelRect{3, 2, 40, 9}, PixelRect{5, 0, 6, 32}}) {
        Picture target = Picture::Noise(64, 32, 2);
        const Picture before = target;
        Copy(target.Target(), 2, 1, source.Source(), {1, 0, 37, 11}, {}, Blend::Over, clip);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= std::max(2, clip.x0) && x < std::min(38, clip.x1) &&
                                    y >= std::max(1, clip.y0) && y < std::min(12, clip.y1);
                // The source is read only when the pixel is inside; elsewhere x - 1 or y - 1 could
                // fall outside its pixels.
                const std::uint32_t expected =
                    inside ? ReferenceOver(source.At(x - 1, y - 1), before.At(x, y)) : before.At(x, y);
                ASSERT_EQ(target.At(x, y), expected) << x << "," << y;
            }
        }
        Picture filled = Picture::Noise(64, 32, 3);
        const Picture unfilled = filled;
        const Rgba8 colour{200, 40, 90, 77};
        Fill(filled.Target(), {1, 1, 60, 30}, colour, Blend::Over, clip);
        // The order within a pixel is alpha in the top byte, then red, green and blue. Alpha 77
        // keeps the fill translucent, so the old pixel counts in every result.
        const std::uint32_t packed = 77u << 24 | 200u << 16 | 40u << 8 | 90u;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= std::max(1, clip.x0) && x < std::min(60, clip.x1) &&
                                    y >= std::max(1, clip.y0) && y < std::min(30, clip.y1);
                ASSERT_EQ(filled.At(x, y), inside ? ReferenceOver(packed, unfilled.At(x, y)) : unfilled.At(x, y))
                    << x << "," << y;
            }
        }
    }
}

TEST(SoftBlitTest, TintMultipliesTexelsAndReplaceWritesThemAsTheyAre) {
    Picture source(2, 1);
    source.pixels = {0xFF80FF40u, 0x80FFFFFFu};
    Picture target(2, 1, 0xFF000000u);
    // Only green is scaled: 0xFF * 128 / 255 is 0x80, so 0xFF80FF40 becomes 0xFF808040 and
    // 0x80FFFFFF becomes 0x80FF80FF.
    Copy(target.Target(), 0, 0, source.Source(), {0, 0, 2, 1}, {255, 128, 255, 255}, Blend::Replace, {0, 0, 2, 1});
    EXPECT_EQ(target.At(0, 0), 0xFF808040u);
    EXPECT_EQ(target.At(1, 0), 0x80FF80FFu) << "replace keeps the texel's own alpha";
    Copy(target.Target(), 0, 0, source.Source(), {0, 0, 2, 1}, {255, 255, 255, 0}, Blend::Over, {0, 0, 2, 1});
    EXPECT_EQ(target.At(0, 0), 0xFF808040u) << "a fully faded copy leaves the pixels alone";
}

// Stretched, a flat picture stays flat and a step between two texels becomes a ramp between them.
TEST(SoftBlitTest, ScaledCopiesMixTheNearestTexels) {
    // The flat colour has alpha 0xC0 so that a blend in place of a write, or an alpha forced to
    // opaque, would change it.
    Picture flat(3, 3, 0xC0204080u);
    Picture target(9, 9, 0u);
    CopyScaled(target.Target(), {0, 0, 9, 9}, flat.Source(), {0, 0, 3, 3}, {}, Blend::Replace, {0, 0, 9, 9});
    for (const std::uint32_t p : target.pixels) {
        ASSERT_EQ(p, 0xC0204080u);
    }
    // Two texels over eight pixels is a step of 0.25 texel. By the formula in
    // ReferenceScaledTexel, pixels 0 and 1 clamp to the first texel and 6 and 7 to the second.
    // Pixel 3 sits at 0.375, weight 96, and gives 96; pixel 4 sits at 0.625, weight 160, and gives
    // 159. Together they make 255.
    Picture step(2, 1);
    step.pixels = {0xFF000000u, 0xFFFFFFFFu};
    Picture ramp(8, 1, 0u);
    CopyScaled(ramp.Target(), {0, 0, 8, 1}, step.Source(), {0, 0, 2, 1}, {}, Blend::Replace, {0, 0, 8, 1});
    EXPECT_EQ(ramp.At(0, 0), 0xFF000000u) << "the outer pixels keep their texel";
    EXPECT_EQ(ramp.At(7, 0), 0xFFFFFFFFu);
    for (int x = 1; x < 8; ++x) {
        const std::uint32_t before = ramp.At(x - 1, 0) & 0xFF, now = ramp.At(x, 0) & 0xFF;
        EXPECT_GE(now, before) << x;
        EXPECT_EQ((ramp.At(x, 0) >> 8) & 0xFF, now) << "grey all along";
    }
    EXPECT_NEAR(static_cast<int>(ramp.At(3, 0) & 0xFF) + static_cast<int>(ramp.At(4, 0) & 0xFF), 255, 2)
        << "the middle two pixels sit either side of half way";
}

// Bilinear mixing as one pixel at a time works it out: the two texels either side of the centre
// in 1/256, mixed across the upper row, then the lower, then between them.
std::uint32_t ReferenceScaledTexel(const Picture& source, const PixelRect& src, const PixelRect& dst, int x, int y) {
    // Finds, for one axis, the two source texels a target pixel falls between and returns the
    // weight of the second, from 0 to 255.
    const auto tap = [](int p, int d0, int d1, int s0, int s1, int& first, int& second) {
        const double scale = static_cast<double>(s1 - s0) / (d1 - d0);
        // Centres map to centres, which is what the two halves are for. The clamp keeps the
        // position between the first and last texel centres of the source rectangle, so texels
        // just outside it never bleed into the edges.
        const double at = std::clamp(s0 + (p - d0 + 0.5) * scale - 0.5, static_cast<double>(s0), s1 - 1.0);
        first = static_cast<int>(at);
        // At the last texel there is no neighbour inside the rectangle, so it is paired with
        // itself.
        second = std::min(first + 1, s1 - 1);
        auto weight = static_cast<std::uint32_t>((at - first) * 256.0 + 0.5);
        // A fraction just under one rounds up to 256. Moving on to the second texel with weight 0
        // gives the same colour and keeps the weight below 256.
        if (weight == 256) {
            first = second;
            weight = 0;
        }
        return weight;
    };
    // The weights add up to 256, so two equal channels come back unchanged, and the largest sum,
    // 255 * 256 + 128, still shifts down to 255. Alpha is mixed like any other channel.
    const auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            out |= ((ca * (256 - w) + cb * w + 128) >> 8) << shift;
        }
        return out;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const std::uint32_t wx = tap(x, dst.x0, dst.x1, src.x0, src.x1, x0, x1);
    const std::uint32_t wy = tap(y, dst.y0, dst.y1, src.y0, src.y1, y0, y1);
    // Each lerp rounds to whole bytes, so the order matters: mixing down the columns first could
    // differ by one from across first, and the test compares exactly.
    return lerp(lerp(source.At(x0, y0), source.At(x1, y0), wx), lerp(source.At(x0, y1), source.At(x1, y1), wx), wy);
}

// Copies plain, tinted, stretched and shrunk, blended or written, are each pixel's own formula: the
// texel (mixed when scaled), times the tint, over the pixel or in its place. Texels of no alpha,
// whole runs of them and single ones, leave a blended pixel as it was.
TEST(SoftBlitTest, CopiesAreThePixelFormulaForEveryTintScaleAndBlend) {
    Picture source = Picture::Noise(29, 19, 5);
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        const std::size_t x = i % 29, y = i / 29;
        // Only alpha is cleared; the colour bytes stay as noise, so a routine that lets a texel of
        // no alpha add colour is caught. Columns 9 to 25 stay visible, except for row 5 and every
        // eleventh texel.
        if (x < 9 || x > 25 || y == 5 || i % 11 == 0) {
            source.pixels[i] &= 0x00FFFFFFu;
        }
    }
    // Copies may also be told which part of each row has any alpha.
    const std::vector<std::uint32_t> spans = VisibleSpans(source.Source());
    // A span holds its first column in the low half and one past its last in the high half,
    // counted from the picture's left edge. Row 4 gives 9 and 26, although texel 132, at column
    // 16, is a hole: a span bounds the visible texels but does not promise that each one inside
    // has alpha.
    EXPECT_EQ(spans[4], 26u << 16 | 9u);
    EXPECT_EQ(spans[5] >> 16, spans[5] & 0xFFFFu) << "a row of no alpha has an empty span";
    ConstPlane spanned = source.Source();
    // The plane refers to the vector's storage, so spans has to stay alive and unchanged for as
    // long as spanned is used.
    spanned.spans = spans.data();
    // The source part is 27 by 17. The three targets below are 27 by 17, 59 by 37 and 12 by 8: one
    // plain copy, one stretched and one shrunk.
    const PixelRect src{1, 2, 28, 19};
    for (const PixelRect dst : {PixelRect{3, 1, 30, 18}, PixelRect{2, 3, 61, 40}, PixelRect{5, 4, 17, 12}}) {
        for (const Rgba8 tint :
             {Rgba8{}, Rgba8{200, 90, 255, 255}, Rgba8{255, 255, 255, 100}, Rgba8{10, 250, 128, 3}}) {
            for (const Blend blend : {Blend::Over, Blend::Replace}) {
                for (const bool withSpans : {false, true}) {
                    const bool same = dst.x1 - dst.x0 == src.x1 - src.x0 && dst.y1 - dst.y0 == src.y1 - src.y0;
                    // Spans are tried on plain copies only; scaled cases would otherwise run a
                    // second time on the same input.
                    if (withSpans && !same) {
                        continue;
                    }
                    Picture target = Picture::Noise(64, 44, 6);
                    const Picture before = target;
                    // The clip cuts the left and top of the first target and the left and right of
                    // the second, and leaves the third whole, so copies must also start partway
                    // into their source.
                    const PixelRect clip{4, 2, 60, 41};
                    if (same) {
                        Copy(target.Target(), dst.x0, dst.y0, withSpans ? spanned : source.Source(), src, tint, blend,
                             clip);
                    } else {
                        CopyScaled(target.Target(), dst, source.Source(), src, tint, blend, clip);
                    }
                    for (int y = 0; y < 44; ++y) {
                        for (int x = 0; x < 64; ++x) {
                            const PixelRect in = dst.Intersect(clip);
                            std::uint32_t want = before.At(x, y);
                            if (x >= in.x0 && x < in.x1 && y >= in.y0 && y < in.y1) {
                                const std::uint32_t texel = same ? source.At(x - dst.x0 + src.x0, y - dst.y0 + src.y0)
                                                                 : ReferenceScaledTexel(source, src, dst, x, y);
                                // The tint comes before the blend, so its alpha also lowers how
                                // much of the texel covers the pixel. A replacing copy writes the
                                // tinted texel, alpha included.
                                const std::uint32_t tinted = Tinted(texel, tint);
                                want = blend == Blend::Replace ? tinted : ReferenceOver(tinted, want);
                            }
                            ASSERT_EQ(target.At(x, y), want)
                                << x << "," << y << (same ? " copy" : " scaled copy") << ", tint alpha " << int(tint.a)
                                << (blend == Blend::Replace ? ", replaced" : ", blended")
                                << (withSpans ? ", with spans" : "");
                        }
                    }
                }
            }
        }
    }
}

// Every draw lands on the same pixels whichever part of the picture is drawn: a clip is a window
// onto the whole draw, never a different draw.
TEST(SoftBlitTest, ClippedDrawsAreWindowsOntoTheWholeDraw) {
    const Picture texture = Picture::Noise(23, 17, 4);
    struct Case {
        const char* name;
        std::function<void(const Plane&, const PixelRect&)> draw;
    };
    // Neighbouring triangles work out their common rim corner with the same expression, t1 of one
    // being t0 of the next, so the corners are identical floats. The hub lies on a pixel centre,
    // and the colours are translucent, so a pixel blended twice would show.
    const std::vector<ColorVertex> fan = [] {
        std::vector<ColorVertex> v;
        for (int i = 0; i < 10; ++i) {
            const float t0 = 0.628f * i, t1 = 0.628f * (i + 1);
            v.push_back({40.5f, 30.5f, {255, 255, 255, 230}});
            v.push_back({40 + 27 * std::cos(t0), 30 + 25 * std::sin(t0), {0, 0, 255, 40}});
            v.push_back({40 + 27 * std::cos(t1), 30 + 25 * std::sin(t1), {0, 0, 255, 40}});
        }
        return v;
    }();
    const std::vector<TexturedVertex> slanted = {{5, 3, {255, 255, 255, 255}, 0, 0},
                                                 {70, 10, {255, 200, 100, 255}, 1, 0},
                                                 {30, 55, {100, 255, 255, 180}, 0.5f, 1}};
    const std::vector<Case> cases = {
        {"scaled copy",
         [&](const Plane& p, const PixelRect& c) {
             CopyScaled(p, {3, 2, 71, 57}, texture.Source(), {2, 1, 21, 16}, {230, 230, 230, 200}, Blend::Over, c);
         }},
        {"turned sprite",
         [&](const Plane& p, const PixelRect& c) {
             DrawParallelogram(p, {30, 2, 30, 18, -22, 28, 0, 0, 1, 1}, texture.Source(), {255, 255, 255, 255}, c);
         }},
        {"fan of triangles",
         [&](const Plane& p, const PixelRect& c) { DrawTriangles(p, fan.data(), static_cast<int>(fan.size()), c); }},
        {"textured triangle",
         [&](const Plane& p, const PixelRect& c) { DrawTexturedTriangles(p, slanted.data(), 3, texture.Source(), c); }},
    };
    for (const Case& test : cases) {
        Picture whole(80, 60, 0xFF336699u);
        test.draw(whole.Target(), whole.Target().Bounds());
        Picture parts(80, 60, 0xFF336699u);
        // Tiles of 13 by 7 start at columns 0, 13, 26, 39 and so on, which gives every remainder
        // by four. The last column is 2 wide and the last row 4 high, cut off by min. Tiles never
        // overlap, so each pixel is drawn through exactly one clip.
        for (int y = 0; y < 60; y += 7) {
            for (int x = 0; x < 80; x += 13) {
                test.draw(parts.Target(), {x, y, std::min(x + 13, 80), std::min(y + 7, 60)});
            }
        }
        EXPECT_EQ(parts.pixels, whole.pixels) << test.name;
        // Without this, a draw that does nothing would pass, since both pictures would still be
        // the plain background.
        EXPECT_NE(whole.pixels, Picture(80, 60, 0xFF336699u).pixels) << test.name << " drew nothing";
    }
}

// A turned sprite's pixels are worked out several at a time along a row: cut into columns one to
// five pixels wide, where they are worked out alone, the rows must be the very same, tinted too.
TEST(SoftBlitTest, TurnedSpritesAreTheSameHoweverTheRowsAreCut) {
    const Picture texture = Picture::Noise(31, 23, 8);
    for (const Rgba8 tint : {Rgba8{}, Rgba8{180, 255, 90, 200}}) {
        // The corners and texture coordinates are uneven fractions, so any difference in how a
        // pixel's position is reached along the row is likely to pick another colour.
        const Parallelogram shape{41.3f, 1.7f, 37.9f, 21.2f, -30.6f, 40.1f, 0.05f, 0.1f, 0.95f, 0.9f};
        Picture whole = Picture::Noise(96, 72, 9);
        const Picture before = whole;
        DrawParallelogram(whole.Target(), shape, texture.Source(), tint, whole.Target().Bounds());
        EXPECT_NE(whole.pixels, before.pixels);
        for (int width = 1; width <= 5; ++width) {
            // Every width starts again from the untouched noise; the sprite blends, so drawing
            // over an earlier result would not match.
            Picture cut = before;
            for (int x = 0; x < 96; x += width) {
                DrawParallelogram(cut.Target(), shape, texture.Source(), tint, {x, 0, std::min(x + width, 96), 72});
            }
            ASSERT_EQ(cut.pixels, whole.pixels) << "columns " << width << " wide, tint alpha " << int(tint.a);
        }
    }
}

// Pixel centres on the edge two triangles share go to one of them: a translucent square made of two
// triangles is one blend everywhere, edges through pixel centres included.
TEST(SoftBlitTest, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    // At 2.0 the outer edges run between pixels, at 2.5 they run through pixel centres. The shared
    // diagonal passes through centres in both cases.
    for (const float corner : {2.0f, 2.5f}) {
        Picture target(16, 16, 0xFF000000u);
        const Rgba8 c{255, 255, 255, 128};
        const float far = corner + 10.0f;
        const std::vector<ColorVertex> square = {{corner, corner, c}, {far, corner, c}, {far, far, c},
                                                 {corner, corner, c}, {far, far, c},    {corner, far, c}};
        DrawTriangles(target.Target(), square.data(), 6, target.Target().Bounds());
        int inside = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                // Both tests are strict, so a centre exactly on the outer edge is checked by
                // neither branch; which of those are filled is covered by the test against
                // ReferenceCoverage.
                const bool in = cx > corner && cx < far && cy > corner && cy < far;
                if (in) {
                    ++inside;
                    // One blend of white at alpha 128 over black gives 0x80. A second would give
                    // 128 + 128 * 127/255, or 0xC0, and a pixel missed by both triangles would
                    // stay black.
                    ASSERT_EQ(target.At(x, y), 0xFF808080u) << x << "," << y << " corner " << corner;
                } else if (cx < corner || cx > far || cy < corner || cy > far) {
                    ASSERT_EQ(target.At(x, y), 0xFF000000u) << x << "," << y << " corner " << corner;
                }
            }
        }
        // Guards against the checks above matching hardly any pixel: corner 2.0 gives 10 by 10
        // centres, and 2.5 gives 9 by 9.
        EXPECT_GT(inside, 60);
    }
}

// Which pixel centres a triangle covers, straight from the definition: positions rounded to 1/256
// pixel, a centre inside when it lies strictly inside every edge, or on an edge the triangle owns
// (one running downwards, or rightwards along a row, once the corners turn clockwise on screen).
std::vector<bool> ReferenceCoverage(int width, int height, const float (&xy)[3][2]) {
    // Whole numbers in 1/256 pixel make every edge test below exact, so a zero really means on the
    // edge.
    std::int64_t px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = std::llround(static_cast<double>(xy[i][0]) * 256);
        py[i] = std::llround(static_cast<double>(xy[i][1]) * 256);
    }
    // Twice the signed area of the triangle made by the edge and the point. With y running down,
    // it is positive for a point below an edge that runs rightwards, so it is positive inside when
    // the corners turn clockwise on screen.
    const auto edge = [&](int i, int j, std::int64_t x, std::int64_t y) {
        return (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
    };
    std::vector<bool> covered(std::size_t(width) * height, false);
    std::int64_t area = edge(0, 1, px[2], py[2]);
    // Tested after rounding, so a sliver whose corners fall into one line on the 1/256 grid covers
    // nothing.
    if (area == 0) {
        return covered;
    }
    int order[3] = {0, 1, 2};
    // Swapping two corners turns the triangle round, so that inside means positive for all three
    // edges.
    if (area < 0) {
        std::swap(order[1], order[2]);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::int64_t cx = x * 256 + 128, cy = y * 256 + 128;
            bool in = true;
            for (int k = 0; k < 3 && in; ++k) {
                const int i = order[k], j = order[(k + 1) % 3];
                const std::int64_t w = edge(i, j, cx, cy), dx = px[j] - px[i], dy = py[j] - py[i];
                // Two clockwise triangles run along a shared edge in opposite directions, so dx
                // and dy change sign between them and exactly one owns it. In effect a triangle
                // keeps centres on its right and top edges.
                const bool owns = dy > 0 || (dy == 0 && dx > 0);
                in = w > 0 || (w == 0 && owns);
            }
            covered[std::size_t(y) * width + x] = in;
        }
    }
    return covered;
}

// Random triangles of every shape and size, whole and through random clips, cover exactly the
// centres the definition gives: thin slivers, corners on pixel centres and edges along rows and
// columns included.
TEST(SoftBlitTest, TrianglesCoverExactlyTheCentresInsideTheirEdges) {
    constexpr int W = 61, H = 47;
    std::mt19937 random(11);
    // The range reaches past all four sides of the 61 by 47 target, so many triangles are partly
    // or wholly outside it.
    std::uniform_real_distribution<float> along(-20.0f, 80.0f);
    // The colour is opaque and the target starts at zero, so a pixel that is not zero has been
    // covered.
    const Rgba8 c{10, 200, 30, 255};
    for (int i = 0; i < 3000; ++i) {
        float xy[3][2];
        for (auto& p : xy) {
            p[0] = along(random);
            p[1] = along(random);
            // Every few, a corner on a half pixel, a whole pixel or a neighbour's row or column.
            switch (random() % 6) {
                case 0:
                    p[0] = std::round(p[0]) + 0.5f;
                    p[1] = std::round(p[1]) + 0.5f;
                    break;
                case 1:
                    p[0] = std::round(p[0]);
                    break;
                case 2:
                    // Gives an edge exactly along a row. For the first corner it changes nothing,
                    // and if both later corners take this case the triangle has no area and must
                    // draw nothing.
                    p[1] = xy[0][1];
                    break;
                case 3:
                    p[0] = xy[0][0];
                    break;
                default:
                    break;
            }
        }
        const std::vector<bool> want = ReferenceCoverage(W, H, xy);
        const ColorVertex v[3] = {{xy[0][0], xy[0][1], c}, {xy[1][0], xy[1][1], c}, {xy[2][0], xy[2][1], c}};
        PixelRect clip{0, 0, W, H};
        if (i % 2 == 1) {
            const int x0 = static_cast<int>(random() % W), y0 = static_cast<int>(random() % H);
            // The remainder is taken from the room left, so the clip is at least one pixel wide
            // and high and never passes the target. With x0 = 60, random() % 1 is 0 and x1 is 61.
            clip = {x0, y0, x0 + 1 + static_cast<int>(random() % (W - x0)),
                    y0 + 1 + static_cast<int>(random() % (H - y0))};
        }
        Picture target(W, H, 0);
        DrawTriangles(target.Target(), v, 3, clip);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                // Coverage is worked out without the clip, which may only hide pixels and never
                // change which ones the triangle owns.
                const bool want1 = inClip && want[std::size_t(y) * W + x];
                ASSERT_EQ(target.At(x, y) != 0, want1)
                    << "pixel " << x << "," << y << " of triangle " << i << ": (" << xy[0][0] << "," << xy[0][1]
                    << ") (" << xy[1][0] << "," << xy[1][1] << ") (" << xy[2][0] << "," << xy[2][1] << ")";
            }
        }
    }
}

TEST(SoftBlitTest, DegenerateAndFarOffShapesDrawNothing) {
    Picture target(8, 8, 0xFF000000u);
    const Picture before = target;
    const Rgba8 c{255, 0, 0, 255};
    const float nan = std::nanf("");
    // The far corners are beyond what a 32-bit integer holds even before scaling to 1/256 pixel,
    // so they must be dealt with before any narrow conversion.
    const std::vector<ColorVertex> bad = {{1, 1, c},     {5, 5, c},     {3, 3, c},       // a line
                                          {nan, 1, c},   {5, 1, c},     {3, 6, c},       // not a number
                                          {-4e9f, 0, c}, {-3e9f, 0, c}, {-3e9f, 5, c}};  // far off
    DrawTriangles(target.Target(), bad.data(), 9, target.Target().Bounds());
    DrawParallelogram(target.Target(), {1, 1, 4, 4, 8, 8, 0, 0, 1, 1}, before.Source(), {}, target.Target().Bounds());
    EXPECT_EQ(target.pixels, before.pixels);
}

TEST(WorkerGroupTest, EveryJobRunsOnceInEveryRound) {
    for (const int helpers : {0, 1, 3}) {
        // One group serves all 200 rounds, so handing over from one round to the next is tested as
        // well as a single run.
        WorkerGroup group(helpers);
        EXPECT_EQ(group.Threads(), helpers + 1);
        for (int round = 0; round < 200; ++round) {
            // Counts run from 0 to 8: no jobs at all, fewer jobs than threads, and more.
            const std::size_t count = static_cast<std::size_t>(round % 9);
            // The counters start at zero and are atomic, so a job run twice on two threads at once
            // would still count as two. The vector is sized once, as atomics cannot be moved.
            std::vector<std::atomic<int>> runs(count);
            // Run has to return only after every job is done: the counters are read straight
            // afterwards and destroyed at the end of the round, while the jobs hold a reference to
            // them.
            group.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << "job " << i << " of round " << round << ", " << helpers << " helpers";
            }
        }
    }
}

}  // namespace
}  // namespace simmer::soft
