// Canvas scaling to the portrait reference, anchored rects and the safe area.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRoot.h"

namespace simmer {
namespace {

struct ScreenCase {
    const char* name;
    Vec2 output;
    float match;
    float scale;      // pixels per canvas unit
    Vec2 canvasSize;  // canvas units
};

class CanvasScaleTable : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaleTable, ScalesTheReferenceToTheOutput) {
    const ScreenCase& c = GetParam();
    Canvas canvas;
    canvas.SetScaler({{1080, 1920}, c.match});
    canvas.SetOutputRect({0, 0, c.output.x, c.output.y});
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.05f);
    // A point in canvas units comes back from its pixel unchanged.
    const Vec2 p = canvas.FromPixel(canvas.ToPixel({321.0f, 654.0f}));
    EXPECT_NEAR(p.x, 321.0f, 1e-3f);
    EXPECT_NEAR(p.y, 654.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTable,
    ::testing::Values(ScreenCase{"reference", {1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
                      ScreenCase{"half_width", {540, 960}, 0.0f, 0.5f, {1080, 1920}},
                      // A tall phone matched on width keeps 1080 units across and gains height.
                      ScreenCase{"tall_match_width", {1080, 2340}, 0.0f, 1.0f, {1080, 2340}},
                      // A tablet matched on height keeps 1920 units down and gains width.
                      ScreenCase{"tablet_match_height", {1536, 2048}, 1.0f, 2048.0f / 1920.0f, {1440, 1920}},
                      // Halfway between in log space: the geometric mean of both ratios.
                      ScreenCase{"blend", {2160, 1920}, 0.5f, 1.4142135f, {1527.35f, 1357.65f}},
                      ScreenCase{"degenerate", {0, 0}, 0.0f, 1.0f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, PortraitChoosesHeightForWideScreens) {
    EXPECT_EQ(CanvasScaler::ForPortrait({1080, 1920}).matchWidthOrHeight, 0.0f);  // exactly 9:16
    EXPECT_EQ(CanvasScaler::ForPortrait({1170, 2532}).matchWidthOrHeight, 0.0f);  // taller phone
    EXPECT_EQ(CanvasScaler::ForPortrait({1536, 2048}).matchWidthOrHeight, 1.0f);  // 3:4 tablet
}

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    RectF expected;  // in a 1000 x 500 parent at (100, 50)
};

class AnchorTable : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTable, PlacesTheRect) {
    const AnchorCase& c = GetParam();
    Canvas canvas;
    canvas.SetScaler({{1080, 1920}, 0.0f});
    auto& parent = canvas.AddChild<UIElement>("Parent");
    parent.Place({0, 0}, {1000, 500}, {100, 50});
    auto& e = parent.AddChild<UIElement>("E");
    e.SetAnchors(c.anchorMin, c.anchorMax);
    e.SetPivot(c.pivot);
    e.SetAnchoredPosition(c.position);
    e.SetSizeDelta(c.sizeDelta);
    const RectF r = e.Rect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTable,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {500, 250, 200, 100}},
        AnchorCase{"top_right_pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {200, 100}, {890, 70, 200, 100}},
        AnchorCase{"bottom_left_offset", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {50, 60}, {130, 450, 50, 60}},
        AnchorCase{"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 60, 960, 480}},
        AnchorCase{"stretch_top_strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {100, 60, 1000, 80}},
        AnchorCase{"pivot_moves_rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {600, 300, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Anchoring, FollowsTheOutputWhenItChanges) {
    Canvas canvas;
    canvas.SetScaler({{1080, 1920}, 0.0f});
    canvas.SetOutputRect({0, 0, 1080, 1920});
    auto& bar = canvas.AddChild<UIElement>("BottomBar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 200});
    EXPECT_EQ(bar.Rect(), (RectF{0, 1720, 1080, 200}));
    canvas.SetOutputRect({0, 0, 1080, 2340});  // a taller phone: the bar stays at the bottom
    EXPECT_EQ(bar.Rect(), (RectF{0, 2140, 1080, 200}));
    // In pixels on a half-size output the same bar covers half the pixels.
    canvas.SetOutputRect({20, 0, 540, 960});
    const RectF px = bar.PixelRect();
    EXPECT_NEAR(px.x, 20.0f, 1e-3f);
    EXPECT_NEAR(px.y, 860.0f, 1e-3f);
    EXPECT_NEAR(px.w, 540.0f, 1e-3f);
}

TEST(SafeAreaLayout, InsetsArePixelsTurnedIntoCanvasUnits) {
    Canvas canvas;
    canvas.SetScaler({{1080, 1920}, 0.0f});
    canvas.SetOutputRect({0, 0, 540, 960});
    auto& holder = canvas.AddChild<UIElement>("Holder");
    holder.Place({0, 0}, {10, 10});  // wherever it sits, the safe area covers the canvas
    auto& safe = holder.AddChild<SafeArea>();
    auto& topBar = safe.AddChild<UIElement>("TopBar");
    topBar.SetAnchors({0, 0}, {1, 0});
    topBar.SetPivot({0.5f, 0});
    topBar.SetSizeDelta({0, 100});

    EXPECT_EQ(safe.Rect(), (RectF{0, 0, 1080, 1920}));
    canvas.SetSafeAreaInsets({0, 44, 0, 17});  // a notch and a home bar, in output pixels
    EXPECT_EQ(safe.Rect(), (RectF{0, 88, 1080, 1920 - 88 - 34}));
    EXPECT_EQ(topBar.Rect().y, 88.0f);
    canvas.SetSafeAreaInsets({600, 0, 0, 0});  // nonsense insets never give a negative size
    EXPECT_EQ(safe.Rect().w, 0.0f);
}

TEST(Transforms, ScaleAboutThePivotMovesWhatIsHitNotTheLayout) {
    Canvas canvas;
    canvas.SetScaler({{1080, 1920}, 0.0f});
    auto& e = canvas.AddChild<UIElement>("E");
    e.Place({0, 0}, {200, 100}, {100, 100});
    e.SetPivot({0.5f, 0.5f});
    e.SetAnchoredPosition({200, 150});
    auto& child = e.AddChild<UIElement>("Child");
    child.Stretch();
    const RectF before = child.Rect();
    e.SetLocalScale(0.5f);
    EXPECT_EQ(child.Rect(), before);
    EXPECT_TRUE(e.ContainsPixel({200, 150}));
    EXPECT_FALSE(e.ContainsPixel({110, 110}));  // inside the layout rect, outside the scaled one
    e.SetLocalScale(0.0f);
    EXPECT_FALSE(e.ContainsPixel({200, 150}));
}

}  // namespace
}  // namespace simmer

namespace simmer {
namespace {

TEST(UIRootOutput, CanvasesAddedAfterTheOutputWasSetTakeItsRectAndInsets) {
    UIRoot ui{nullptr, nullptr};
    ui.SetOutputRect({0, 0, 540, 960});
    ui.SetSafeAreaInsets({0, 40, 0, 0});
    Canvas& first = ui.AddCanvas("First", 0);
    Canvas& second = ui.AddCanvas("Second", 1);
    for (const Canvas* canvas : {&first, &second}) {
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f) << canvas->Name();
        EXPECT_EQ(canvas->OutputRect(), (RectF{0, 0, 540, 960}));
        EXPECT_FLOAT_EQ(canvas->Insets().top, 40.0f);
    }
}

}  // namespace
}  // namespace simmer
