/*
 * These tests pin down how an output size in pixels is mapped to a portrait reference space of
 * 1080 x 1920 and back. Compute keeps that reference whole, centres it and leaves bars over on one
 * axis, while Fill stretches the reference itself so that no bars remain. Both give a scale and an
 * offset, from which the viewport, the bars and the point conversions are checked. An output
 * without a usable size must give scale zero instead of a division by zero.
 */
#include "platform/render/ViewFit.h"

#include <gtest/gtest.h>

namespace simmer {
namespace {

struct FitCase {
    const char* name;
    Vec2 output;
    float scale;
    Vec2 offset;
    // The scale is the smaller of width / 1080 and height / 1920, and the offset is half of what
    // is left over. For 1920 x 1080 that is min(1.78, 0.5625) = 0.5625, a view 607.5 wide and an
    // offset of (1920 - 607.5) / 2 = 656.25.
    int bars;
};

TEST(ViewFitTest, FitsThePortraitReferenceInsideAnyOutput) {
    const FitCase cases[] = {
        {"reference itself", {1080, 1920}, 1.0f, {0, 0}, 0},
        {"default window", {540, 960}, 0.5f, {0, 0}, 0},
        {"high-DPI window", {2160, 3840}, 2.0f, {0, 0}, 0},
        {"taller phone: bars above and below", {1080, 2400}, 1.0f, {0, 240}, 2},
        {"landscape monitor: bars at the sides", {1920, 1080}, 0.5625f, {656.25f, 0}, 2},
        {"square", {1000, 1000}, 1000.0f / 1920.0f, {(1000 - 1080 * 1000.0f / 1920.0f) / 2, 0}, 2},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewFit fit = ViewFit::Compute(c.output);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3f);
        const RectF view = fit.Viewport();
        // The reference fills one axis exactly and sits centred on the other.
        EXPECT_TRUE(std::abs(view.w - c.output.x) < 1e-3f || std::abs(view.h - c.output.y) < 1e-3f);
        EXPECT_LE(view.w, c.output.x + 1e-3f);
        EXPECT_LE(view.h, c.output.y + 1e-3f);
        const auto bars = fit.Bars();
        ASSERT_EQ(static_cast<int>(bars.size()), c.bars);
        // View and bars together must cover the output's area. For 1080 x 2400 that is 1080 * 1920
        // plus two bars of 1080 * 240, which makes 2592000, the whole output.
        float covered = view.w * view.h;
        for (const RectF& bar : bars) {
            covered += bar.w * bar.h;
        }
        EXPECT_NEAR(covered, c.output.x * c.output.y, 1.0f);
    }
}

TEST(ViewFitTest, FillShapesTheReferenceLikeTheOutput) {
    struct FillCase {
        const char* name;
        Vec2 output;
        Vec2 reference;
        float scale;
    };
    // One reference axis keeps its size and the other grows to the output's shape. 1536 x 2048 is
    // wider than 9:16, so the height stays 1920 and the width becomes 1920 * 0.75 = 1440.
    const FillCase cases[] = {
        {"reference itself", {1080, 1920}, {1080, 1920}, 1.0f},
        {"half-size window", {540, 960}, {1080, 1920}, 0.5f},
        {"20:9 phone grows down", {1080, 2400}, {1080, 2400}, 1.0f},
        {"small 20:9 phone", {720, 1600}, {1080, 2400}, 720.0f / 1080.0f},
        {"3:4 tablet grows across", {1536, 2048}, {1440, 1920}, 2048.0f / 1920.0f},
        {"landscape monitor", {1920, 1080}, {3413.333f, 1920}, 0.5625f},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewFit fit = ViewFit::Fill(c.output);
        EXPECT_NEAR(fit.reference.x, c.reference.x, 1e-2f);
        EXPECT_NEAR(fit.reference.y, c.reference.y, 1e-2f);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.offset, (Vec2{0, 0}));
        EXPECT_TRUE(fit.Bars().empty());
        const RectF view = fit.Viewport();
        EXPECT_NEAR(view.w, c.output.x, 1e-2f);
        EXPECT_NEAR(view.h, c.output.y, 1e-2f);
        // A pixel in a corner maps into the reference, not past it.
        const Vec2 corner = fit.FromPixels({c.output.x - 1, c.output.y - 1});
        EXPECT_LT(corner.x, fit.reference.x);
        EXPECT_LT(corner.y, fit.reference.y);
    }
    // Nothing to fill: the fixed reference, and no division by the empty size.
    const ViewFit empty = ViewFit::Fill({0, 0});
    EXPECT_EQ(empty.reference, ViewFit::ReferenceSize);
    EXPECT_EQ(empty.scale, 0.0f);
}

TEST(ViewFitTest, PixelsAndReferencePointsRoundTrip) {
    const ViewFit fit = ViewFit::Compute({1920, 1080});
    for (const Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{540, 960}, Vec2{12.5f, 1800}}) {
        const Vec2 back = fit.FromPixels(fit.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The reference's top-left corner is the left bar's right edge; a pixel in the bar is outside.
    EXPECT_EQ(fit.ToPixels(Vec2{0, 0}), (Vec2{656.25f, 0}));
    // Points outside the view are not clamped: (10 - 656.25) / 0.5625 is about -1149, so a caller
    // can tell a touch on a bar by its negative x.
    EXPECT_LT(fit.FromPixels({10, 10}).x, 0.0f);
    // A rectangle's size is only scaled, without the offset: 400 * 0.5625 = 225 and 160 * 0.5625 =
    // 90.
    const RectF button = fit.ToPixels(RectF{100, 200, 400, 160});
    EXPECT_NEAR(button.w, 225.0f, 1e-3f);
    EXPECT_NEAR(button.h, 90.0f, 1e-3f);
}

TEST(ViewFitTest, DegenerateOutputGivesZeroScaleWithoutDividingByIt) {
    // One zero side is enough to make the output unusable, and a negative one counts the same.
    // FromPixels then answers the origin, not an infinite or undefined point.
    for (const Vec2 output : {Vec2{0, 0}, Vec2{0, 900}, Vec2{-5, 100}}) {
        const ViewFit fit = ViewFit::Compute(output);
        EXPECT_EQ(fit.scale, 0.0f);
        EXPECT_EQ(fit.FromPixels({10, 10}), (Vec2{0, 0}));
        EXPECT_TRUE(fit.Bars().empty());
    }
}

}  // namespace
}  // namespace simmer
