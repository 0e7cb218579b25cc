// Sliders, scroll views, text fields, layout groups, progress bars and the book view.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/BookView.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIKeys.h"
#include "platform/ui/UITheme.h"

namespace simmer::test {
namespace {

// The application hands SDL's key codes through unchanged.
static_assert(UIKey::Backspace == SDLK_BACKSPACE && UIKey::Return == SDLK_RETURN && UIKey::Escape == SDLK_ESCAPE);
// These are checked while compiling, so a key constant that drifts from SDL's stops the build
// instead of leaving a key dead in text fields.
static_assert(UIKey::Delete == SDLK_DELETE && UIKey::Left == SDLK_LEFT && UIKey::Right == SDLK_RIGHT);
static_assert(UIKey::Home == SDLK_HOME && UIKey::End == SDLK_END && UIKey::KeypadEnter == SDLK_KP_ENTER);

using Widgets = UIFixture;

// Positions map linearly onto the range: canvas x 150 is (150 - 50) / 1000 = 0.1 of the travel,
// which is 1.0 in a range of 0 to 10. Pixel 275 is canvas x 550, half the travel, and gives 5.0.
TEST_F(Widgets, SliderJumpsToThePressAndFollowsTheDragWithinItsRange) {
    auto& s = canvas->AddChild<Slider>("Volume", 0.0f, 10.0f, 5.0f);
    s.Place({0, 0}, {1100, 100}, {0, 0});  // travel from x 50 to 1050 canvas units
    std::vector<float> seen;
    auto sub = s.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    EXPECT_TRUE(Down({25 + 50, 25}));  // canvas x 150: a tenth of the travel
    EXPECT_NEAR(s.Value(), 1.0f, 1e-4f);
    Move({25 + 250, 25});
    EXPECT_NEAR(s.Value(), 5.0f, 1e-4f);
    Move({2000, 25});  // far past the end
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);
    Move({-50, 25});
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    Up({-50, 25});
    Move({25 + 250, 25});  // released: no longer follows
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    // The four reports are 1, 5, 10 and 0. Neither the release nor the move after it adds one,
    // because the value stays the same.
    EXPECT_EQ(seen.size(), 4u);

    s.wholeNumbers = true;
    s.SetValue(3.4f);
    EXPECT_FLOAT_EQ(s.Value(), 3.0f);
    // NaN compares false with every number, so a plain clamp can let it through. The slider must
    // turn it into a real value, here 0, the low end of its range.
    s.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
}

// The view covers 540 by 500 pixels and its content is three times as high. Drags therefore have
// to start above pixel row 500 to hit it, and scrolling the full 2000 units takes 1000 pixels of
// finger travel.
class ScrollFixture : public UIFixture {
protected:
    ScrollView* view = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        view = &canvas->AddChild<ScrollView>("List");
        view->Place({0, 0}, {1080, 1000});
        view->Content().SetHeight(3000);  // 2000 units to scroll
    }
    // Coordinates are in pixels. A frame runs after each step so that the view can measure a
    // speed, and the finger lifts with no pause after the last step, which leaves that speed for a
    // fling. Fewer steps over the same distance make a faster flick.
    void Drag(float fromY, float toY, int steps = 6) {
        Down({200, fromY});
        for (int i = 1; i <= steps; ++i) {
            Move({200, Lerp(fromY, toY, static_cast<float>(i) / static_cast<float>(steps))});
            Advance(1.0f / 60.0f);
        }
        Up({200, toY});
    }
};

TEST_F(ScrollFixture, ClampedStopsAtBothEnds) {
    view->movement = ScrollMovement::Clamped;
    // With inertia off the offset depends on the finger alone, so exact distances can be expected.
    view->inertia = false;
    EXPECT_EQ(view->MaxOffset(), (Vec2{0, 2000}));
    Drag(100, 400);  // pulling down at the top
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 0.0f);
    Drag(450, 20);
    // 430 pixels upwards are 860 canvas units. The content's own rectangle moves the opposite way,
    // to -860.
    EXPECT_NEAR(view->ScrollOffset().y, 860.0f, 1e-3f);
    EXPECT_NEAR(view->Content().Rect().y, -860.0f, 1e-3f);
    // Each of these drags adds 960 units: 860 + 960 + 960 = 2780, which has to stop at 2000.
    Drag(480, 0);
    Drag(480, 0);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 2000.0f);
    view->SetScrollOffset({0, -50});
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 0.0f);
}

// Movement and inertia are left at their defaults here, so this also pins the defaults to elastic
// with gliding.
TEST_F(ScrollFixture, ElasticOvershootSpringsBackAndAFlingGlides) {
    Drag(100, 400);
    const float overshoot = view->ScrollOffset().y;
    EXPECT_LT(overshoot, 0.0f);
    // The finger moved 300 pixels, which is 600 units, so the content must lag behind it.
    EXPECT_GT(overshoot, -600.0f);  // stretched less than the finger moved
    Advance(1.0f);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 0.0f);

    Drag(450, 250, 3);  // a quick flick upwards
    const float released = view->ScrollOffset().y;
    EXPECT_GT(view->Velocity().y, 0.0f);
    Advance(0.3f);
    EXPECT_GT(view->ScrollOffset().y, released);  // keeps moving after the finger left
    Advance(10.0f);
    // The glide has to end at exactly zero speed rather than creep on, and an overshoot past the
    // end must have sprung back by then.
    EXPECT_EQ(view->Velocity().y, 0.0f);
    EXPECT_LE(view->ScrollOffset().y, 2000.0f);
}

TEST_F(ScrollFixture, ContentThatFitsDoesNotScroll) {
    // Content 500 high in a view of 1000 leaves nothing to scroll. The range must stop at 0 and
    // not become 500 - 1000 = -500.
    view->Content().SetHeight(500);
    view->movement = ScrollMovement::Clamped;
    Drag(450, 20);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 0.0f);
}

TEST_F(ScrollFixture, CulledItemsOutOfViewAreNotDrawn) {
    NullRenderer renderer({540, 960});
    // Draws one complete frame and returns its number of draw calls, so two results can be
    // compared directly.
    const auto draws = [&] {
        renderer.BeginFrame(Color::White());
        ui.Draw(renderer);
        return renderer.DrawCalls();
    };
    const auto item = [&](const char* name, float y) -> Image& {
        Image& image = view->Content().AddChild<Image>(name, UITheme::Carrot);
        image.Place({0, 0}, {200, 100}, {100, y});
        // The margin is a share of the item's own height: 0.5 of 100 keeps it drawn until it is
        // more than 50 units outside the view. A negative value turns culling off.
        image.SetCulledOutsideClip(0.5f);
        return image;
    };
    // The view may need draw calls of its own, so this baseline is measured, as is the cost of one
    // image. That cost must be above zero, or the multiples of it below would prove nothing.
    const int empty = draws();
    item("Near", 100);
    const int one = draws() - empty;
    ASSERT_GT(one, 0);
    item("Edge", 1030);  // below the view's bottom (1000) by less than half its height
    Image& far = item("Far", 2500);
    EXPECT_EQ(draws(), empty + 2 * one) << "the item within the margin is drawn, the far one is not";
    far.SetCulledOutsideClip(-1.0f);
    EXPECT_EQ(draws(), empty + 3 * one) << "without culling a clipped-away item is still drawn";
    far.SetCulledOutsideClip(0.5f);
    // The view now shows content from 2000 to 3000. The far item at 2500 is inside, while the
    // other two end at 200 and 1130, far beyond their margins.
    view->SetScrollOffset({0, 2000});
    EXPECT_EQ(draws(), empty + one) << "scrolled to the end, only the far item is in view";
}

class FieldFixture : public UIFixture {
protected:
    InputField* field = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        field = &canvas->AddChild<InputField>("LevelInput", "Level number");
        field->Place({0, 0}, {600, 120}, {100, 100});
    }
    // Sends whole code points and key presses in a single call, as one frame of input. The UI
    // applies the text first and the keys after it.
    void Type(std::u32string_view text, std::vector<int> keys = {}) {
        ui.HandleText(std::vector<unsigned>(text.begin(), text.end()), keys);
    }
};

TEST_F(FieldFixture, TypedTextNeedsFocusAndRespectsTheLimit) {
    // The field has not been tapped yet, so it has no focus and the text is dropped.
    Type(U"ignored");
    EXPECT_EQ(field->Text(), "");
    bool wanted = false;
    auto s = ui.onTextInputWanted.Subscribe([&](bool on) { wanted = on; });
    Click(*field);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(wanted);
    field->SetMaxLength(5);
    // The limit counts characters, not bytes: "Crêpe" is five characters but six bytes. Whatever
    // exceeds it is left out and the accepted part stays.
    Type(U"Crêpe!s");
    EXPECT_EQ(field->Text(), "Crêpe");
    EXPECT_FALSE(field->Placeholder().IsActiveSelf());
    Type(U"", {UIKey::Backspace, UIKey::Backspace});
    EXPECT_EQ(field->Text(), "Crê");
    Type(U"\t\n\x7F");  // control characters never enter
    EXPECT_EQ(field->Text(), "Crê");
    // The x lands at the end, giving "Crêx", and only then does Home move the caret to the front.
    Type(U"x", {UIKey::Home});
    // "<" goes in at the front, giving "<Crêx". End and Left then put the caret before the x, and
    // Delete removes it.
    Type(U"<", {UIKey::End, UIKey::Left, UIKey::Delete});  // the x goes again
    EXPECT_EQ(field->Text(), "<Crê");
    EXPECT_EQ(field->TextLabel().Text(), "<Crê");  // shown as typed, no tag parsing

    Down({5, 900});  // a tap elsewhere ends the edit
    Up({5, 900});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(wanted);
    Type(U"z");
    EXPECT_EQ(field->Text(), "<Crê");
}

TEST_F(FieldFixture, CaretBlinksAndReturnSubmits) {
    field->content = InputContent::Integer;
    std::string submitted;
    auto s = field->onSubmit.Subscribe([&](const std::string& t) { submitted = t; });
    Click(*field);
    // An integer field takes a minus only at the start and drops other characters one by one, so
    // the a and the second minus vanish while the digits remain.
    Type(U"-1a2-");
    EXPECT_EQ(field->Text(), "-12");
    EXPECT_TRUE(field->CaretVisible());
    // The blink starts with the caret shown, and three quarters into the period it is in its
    // hidden part.
    Advance(InputField::BlinkPeriod * 0.75f);
    EXPECT_FALSE(field->CaretVisible());
    Type(U"3");  // typing shows the caret again at once
    EXPECT_TRUE(field->CaretVisible());
    Type(U"", {UIKey::Return});
    EXPECT_EQ(submitted, "-123");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->CaretVisible());

    field->SetText("98765");
    // Lowering the limit cuts text that is already in the field and keeps its beginning.
    field->SetMaxLength(3);
    EXPECT_EQ(field->Text(), "987");
}

TEST_F(Widgets, ColumnStacksChildrenAndFitsItsHeight) {
    auto& column = canvas->AddChild<VerticalLayoutGroup>("Column");
    column.Place({0, 0}, {600, 10}, {100, 100});
    // The first child starts at 100 + 20 across and 100 + 30 down, so 30 is the top padding and 40
    // the bottom one.
    column.padding = {20, 30, 20, 40};
    column.spacing = 10;
    column.SetFitContent(true);
    auto& a = column.AddChild<UIElement>("A");
    a.SetSizeDelta({100, 50});
    auto& hidden = column.AddChild<UIElement>("Hidden");
    hidden.SetActive(false);
    auto& label = column.AddChild<Label>("Text", "one two three four", FontFace::Body, 40.0f);  // 20 a char
    auto& b = column.AddChild<UIElement>("B");
    b.SetSizeDelta({100, 70});
    // The column places rectangles, not pivots, so a centred pivot must not shift this child.
    b.SetPivot({0.5f, 0.5f});

    EXPECT_EQ(a.Rect(), (RectF{120, 130, 560, 50}));  // full width inside the padding
    // The label wraps at 560 units: 28 characters fit, so one line of 50.
    EXPECT_EQ(label.Rect(), (RectF{120, 190, 560, 50}));
    EXPECT_EQ(b.Rect(), (RectF{120, 250, 560, 70}));  // the inactive child takes no place
    // The sum is 260. Fitting the content replaces the height of 10 given above.
    EXPECT_FLOAT_EQ(column.Rect().h, 30 + 50 + 10 + 50 + 10 + 70 + 40);
    // Switching the child on is enough to lay the column out again. Its default height of 100 and
    // one spacing of 10 push B down.
    hidden.SetActive(true);
    EXPECT_FLOAT_EQ(b.Rect().y, 250 + 100 + 10);
}

TEST_F(Widgets, RowAlignsAndGridWrapsCells) {
    auto& row = canvas->AddChild<HorizontalLayoutGroup>("Row");
    row.Place({0, 0}, {1000, 200});
    // Without this the children would be stretched to the row's height of 200, as the column above
    // stretches its children to full width.
    row.expandCross = false;
    row.spacing = 20;
    row.childAlignment = {0.5f, 0.5f};
    for (const char* n : {"L", "R"}) {
        row.AddChild<UIElement>(n).SetSizeDelta({100, 80});
    }
    // The two children and the gap take 220 of 1000 units, so the left one starts at 390 and the
    // right one at 390 + 120 = 510. Vertically (200 - 80) / 2 gives 60.
    EXPECT_EQ(FindByName(row, "L")->Rect(), (RectF{390, 60, 100, 80}));
    EXPECT_EQ(FindByName(row, "R")->Rect(), (RectF{510, 60, 100, 80}));

    auto& grid = canvas->AddChild<GridLayoutGroup>("Grid");
    grid.Place({0, 0}, {700, 10}, {0, 400});
    grid.cellSize = {200, 150};
    grid.cellSpacing = {50, 25};
    grid.SetFitContent(true);
    for (int i = 0; i < 4; ++i) {
        grid.AddChild<UIElement>("Cell" + std::to_string(i));
    }
    EXPECT_EQ(grid.ColumnsFor(700), 3);  // 3 x 200 + 2 x 50 = 700 exactly
    EXPECT_EQ(FindByName(grid, "Cell2")->Rect(), (RectF{500, 400, 200, 150}));
    // The fourth cell opens a second row at 400 + 150 + 25 = 575. Two rows make the grid 325 high.
    EXPECT_EQ(FindByName(grid, "Cell3")->Rect(), (RectF{0, 575, 200, 150}));
    EXPECT_FLOAT_EQ(grid.Rect().h, 325);
    // A fixed column count replaces the one worked out from the width. The layout is marked dirty
    // so that the next look at the rectangle uses it: four rows give 675.
    grid.columns = 1;
    grid.MarkLayoutDirty();
    EXPECT_FLOAT_EQ(grid.Rect().h, 4 * 150 + 3 * 25);
}

TEST_F(Widgets, ProgressBarClampsAndEasesTowardsItsValue) {
    auto& bar = canvas->AddChild<ProgressBar>("Xp", 0.25f);
    // The value is clamped and changes at once; only the displayed value takes the half second to
    // follow. Without a duration, as in the last call, the display jumps too.
    bar.SetValue(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_FLOAT_EQ(bar.DisplayedValue(), 0.25f);
    Advance(0.25f);
    EXPECT_GT(bar.DisplayedValue(), 0.25f);
    EXPECT_LT(bar.DisplayedValue(), 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(bar.DisplayedValue(), 1.0f);
    bar.SetValue(-1.0f);
    EXPECT_FLOAT_EQ(bar.DisplayedValue(), 0.0f);
}

// Counts the starts and ends of page turns. The subscriptions are destroyed before the UI in the
// base class, and the counters they write to outlive them.
class BookFixture : public UIFixture {
protected:
    BookView* book = nullptr;
    int starts = 0, flips = 0;
    SubscriptionBag subs;
    void SetUp() override {
        UIFixture::SetUp();
        book = &canvas->AddChild<BookView>("Book", 20);
        book->Place({0, 0}, {1000, 700}, {40, 600});
        subs += book->onFlipStart.Subscribe([this] { ++starts; });
        subs += book->onFlipped.Subscribe([this] { ++flips; });
    }
    // The book spans canvas x 40 to 1040 with its spine at 540. The points lie at 840 and 240
    // canvas units, halved into pixels.
    Vec2 RightPage() const { return {(40 + 800) / 2.0f, (600 + 350) / 2.0f}; }
    Vec2 LeftPage() const { return {(40 + 200) / 2.0f, (600 + 350) / 2.0f}; }
    std::vector<int> ActiveSlots() const {
        std::vector<int> out;
        for (int i = 0; i < book->PageCount(); ++i) {
            if (book->Page(i).IsActiveSelf()) {
                out.push_back(i);
            }
        }
        return out;
    }
};

TEST_F(BookFixture, SpreadsShowTheBackOfOnePaperBesideTheFrontOfTheNext) {
    EXPECT_EQ(book->PageCount(), 40);
    EXPECT_EQ(book->LeftSlot(), -1);  // the first spread has only a right page
    EXPECT_EQ(book->RightSlot(), 0);
    EXPECT_EQ(ActiveSlots(), (std::vector<int>{0}));
    EXPECT_EQ(book->Page(7).Name(), "Page 7");
    // With p papers turned, the right page is slot 2p and the left one 2p - 1, so 3 gives 5 and 6.
    // A side without a page is -1.
    book->SetCurrentPaper(3);
    EXPECT_EQ(ActiveSlots(), (std::vector<int>{5, 6}));
    // The number is clamped to 20, the count of papers, which means that all are turned and only
    // the last back, slot 39, is showing.
    book->SetCurrentPaper(99);
    EXPECT_EQ(book->CurrentPaper(), 20);
    EXPECT_EQ(book->RightSlot(), -1);
    EXPECT_EQ(ActiveSlots(), (std::vector<int>{39}));
    EXPECT_FALSE(book->FlipForward());
    EXPECT_EQ(starts, 0);
}

TEST_F(BookFixture, TapsTurnPagesWithEventsAroundTheAnimation) {
    Click(*book);  // the centre is the spine: right half
    Down(RightPage());
    // This second tap arrives while a page is still turning, so two taps give only one start.
    Up(RightPage());
    EXPECT_TRUE(book->IsFlipping());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(book->FlipForward());  // one turn at a time
    Advance(book->flipSeconds * 0.5f);
    // The wide range around 90 degrees leaves room for easing in the animation.
    EXPECT_GT(book->TurnAngle(), 45.0f);
    EXPECT_LT(book->TurnAngle(), 135.0f);
    EXPECT_EQ(flips, 0);
    Advance(book->flipSeconds);
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(book->CurrentPaper(), 1);
    EXPECT_EQ(ActiveSlots(), (std::vector<int>{1, 2}));

    Down(LeftPage());
    Up(LeftPage());
    Advance(book->flipSeconds * 1.5f);
    EXPECT_EQ(book->CurrentPaper(), 0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(flips, 2);
}

TEST_F(BookFixture, DragTurnsWithTheFingerAndFallsBackWhenLetGoEarly) {
    const Vec2 start = RightPage() + Vec2{50, 0};
    Down(start);
    // 200 of 900 units turn the page by 180 x 200 / 900 = 40 degrees. The way back below leaves it
    // at 20 when the finger lifts.
    Move(start - Vec2{100, 0});  // 200 units of a 900-unit sweep
    EXPECT_TRUE(book->IsFlipping());
    EXPECT_NEAR(book->TurnAngle(), 180.0f * 200.0f / 900.0f, 0.5f);
    Move(start - Vec2{50, 0});
    Up(start - Vec2{50, 0});
    Advance(1.0f);
    EXPECT_EQ(book->CurrentPaper(), 0);  // fell back
    // A page that falls back still reports its end, so every start is matched by one end even when
    // the spread has not changed.
    EXPECT_EQ(flips, 1);

    Down(start);
    // 600 of 900 units are 120 degrees, enough for the turn to complete after the release.
    Move(start - Vec2{300, 0});
    Up(start - Vec2{300, 0});
    Advance(1.0f);
    EXPECT_EQ(book->CurrentPaper(), 1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(flips, 2);
}

}  // namespace
}  // namespace simmer::test
