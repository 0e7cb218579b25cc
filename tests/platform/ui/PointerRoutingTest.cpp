// Which element the pointer reaches, what it keeps from the world, and how presses become clicks.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Popup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace simmer::test {
namespace {

// The tests give pointer positions in output pixels but place elements in canvas units, and one
// pixel is two units here.
class PointerRouting : public UIFixture {
protected:
    int clicks = 0;
    // Holds one subscription, so a test counts the clicks of a single button.
    Subscription sub;

    Button& AddButton(UIElement& parent, const std::string& name, Vec2 centre = {540, 960}) {
        auto& b = parent.AddChild<Button>(name, "Go");
        // Turns the centre into the top left corner by taking off half the size: the default (540,
        // 960) puts the corner at (340, 860).
        b.Place({0, 0}, {400, 200}, centre - Vec2{200, 100});
        return b;
    }
    void Count(Button& b) {
        sub = b.onClick.Subscribe([this] { ++clicks; });
    }
};

TEST_F(PointerRouting, TopMostElementIsHitAcrossSiblingsAndCanvases) {
    auto& under = canvas->AddChild<Image>("Under");
    under.Place({0, 0}, {1080, 1920});
    auto& over = canvas->AddChild<Image>("Over");
    over.Place({0, 0}, {400, 400});
    const Vec2 corner{50, 50};  // pixels: canvas units (100, 100)
    EXPECT_EQ(ui.HitTest(corner), &over);
    // This pixel is (800, 1600) in canvas units, outside the 400 x 400 element on top.
    EXPECT_EQ(ui.HitTest({400, 800}), &under);

    Canvas& top = ui.AddCanvas("Top", 5);
    auto& banner = top.AddChild<Image>("Banner");
    banner.Place({0, 0}, {200, 200});
    EXPECT_EQ(ui.HitTest(corner), &banner);
    top.SetSortOrder(-1);  // now under the main canvas
    EXPECT_EQ(ui.HitTest(corner), &over);

    over.raycastTarget = false;  // decoration lets the pointer through
    EXPECT_EQ(ui.HitTest(corner), &under);
    // With the lower image switched off and the upper one no longer a target, nothing is left to
    // hit.
    under.SetActive(false);
    EXPECT_EQ(ui.HitTest({400, 800}), nullptr);
}

TEST_F(PointerRouting, BlockingElementsKeepThePointerFromTheWorld) {
    auto& panel = canvas->AddChild<Image>("Panel");
    panel.Place({0, 0}, {1080, 400});
    auto& hint = canvas->AddChild<Image>("Hint");
    hint.Place({0, 1}, {1080, 400});
    hint.blocksInput = false;  // a see-through hint shows but lets taps reach the board

    // True means that the UI keeps the event. Pixel heights 100, 900 and 500 are canvas heights
    // 200, 1800 and 1000: on the panel, on the hint, and on neither.
    EXPECT_TRUE(Down({100, 100}));
    EXPECT_TRUE(Move({120, 100}));  // the rest of that press stays with the UI
    // The release is far below the panel, which ends at pixel 200, so it is where the press began
    // that decides who gets it.
    EXPECT_TRUE(Up({500, 700}));
    EXPECT_FALSE(Down({100, 900}));
    EXPECT_FALSE(Up({100, 900}));
    EXPECT_FALSE(Down({100, 500}));  // empty screen: the world's
    EXPECT_FALSE(Up({100, 500}));
}

TEST_F(PointerRouting, ClickFiresOnceOnReleaseInsideAndNotWhenReleasedOutside) {
    Button& b = AddButton(*canvas, "Play");
    Count(b);
    const Vec2 c = b.PixelCenter();
    Down(c);
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(clicks, 0);  // nothing until release
    Up(c);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.IsPressed());

    Down(c);
    // Pixel (10, 10) is canvas (20, 20), while the button starts at (340, 860).
    Move({10, 10});
    Up({10, 10});  // slid off: cancelled
    EXPECT_EQ(clicks, 1);

    Down({10, 10});
    Up(c);  // a release on the button without a press on it is no click
    EXPECT_EQ(clicks, 1);

    int rootClicks = 0;
    // Adds 1 for this button and 100 for any other element, so a total of 1 proves a single event
    // from the right sender.
    auto s = ui.onButtonClick.Subscribe([&](UIElement& e) { rootClicks += &e == &b ? 1 : 100; });
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(rootClicks, 1);
}

TEST_F(PointerRouting, PressPunchesTheScaleAndSpringsBack) {
    Button& b = AddButton(*canvas, "Play");
    Down(b.PixelCenter());
    // The scale is animated, so time has to pass before it reaches the pressed value, and again
    // after the release.
    Advance(0.2f);
    EXPECT_NEAR(b.LocalScale().x, b.pressScale, 1e-3f);
    Up(b.PixelCenter());
    Advance(0.5f);
    EXPECT_NEAR(b.LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(PointerRouting, DisabledButtonAndNonInteractableGroupBlockButNeverClick) {
    auto& group = canvas->AddChild<CanvasGroup>("Panel");
    Button& b = AddButton(group, "Buy");
    Count(b);
    b.SetInteractable(false);
    // Click() answers whether the UI took the pointer, not whether the button fired, hence true
    // next to a count of 0.
    EXPECT_TRUE(Click(b));  // the world still does not get it
    EXPECT_EQ(clicks, 0);
    std::string why;
    EXPECT_FALSE(ui.Tap(b, &why));
    EXPECT_EQ(why, "'Main/Panel/Buy' is not interactable");

    b.SetInteractable(true);
    // The button itself is interactable again; the group above it is enough to stop the click.
    group.interactable = false;
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(clicks, 1);

    // A group that does not block raycasts is not there for the pointer at all.
    group.blocksRaycasts = false;
    EXPECT_FALSE(Click(b));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.Tap(b, &why));
    // The reason names the group that lets the pointer through, not the button that was asked for.
    EXPECT_NE(why.find("'Main/Panel' lets the pointer through"), std::string::npos) << why;
}

TEST_F(PointerRouting, HiddenGroupFadesAndLetsThePointerThrough) {
    auto& group = canvas->AddChild<CanvasGroup>("Shop");
    Button& b = AddButton(group, "Buy");
    Count(b);
    int hides = 0;
    auto s = group.onHide.Subscribe([&] { ++hides; });
    group.Hide(0.3f);
    EXPECT_FALSE(Click(b));  // let through at once, even while the fade runs
    // onHide fires when hiding starts, before any time has passed, not at the end of the fade.
    EXPECT_EQ(hides, 1);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // Without a duration the group is fully visible at once, with no Advance() needed.
    group.Show();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ToggleFlipsOnClickAndReportsEachChange) {
    auto& t = canvas->AddChild<Toggle>("Sound", true);
    t.Place({0, 0}, {200, 100}, {100, 100});
    std::vector<bool> seen;
    auto s = t.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    Click(t);
    EXPECT_FALSE(t.IsOn());
    Click(t);
    EXPECT_TRUE(t.IsOn());
    t.SetIsOn(false, false);  // restoring a stored setting is silent
    // Three changes of state but two reports: the silent one is missing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    Advance(0.3f);
    EXPECT_FLOAT_EQ(t.KnobPosition(), 0.0f);
    t.SetInteractable(false);
    Click(t);
    EXPECT_FALSE(t.IsOn());
}

TEST_F(PointerRouting, ScrollDragTakesThePressFromAButtonButATapStillClicks) {
    auto& view = canvas->AddChild<ScrollView>("List");
    view.Place({0, 0}, {1080, 800});
    // 2000 units of content in a view of 800 leave 1200 to scroll, so the 200 checked at the end
    // is not cut off by a limit.
    view.Content().SetHeight(2000);
    Button& b = AddButton(view.Content(), "Item", {540, 300});
    Count(b);
    const Vec2 c = b.PixelCenter();

    Down(c);
    Move(c + Vec2{0, 3});  // a shaky tap stays under the drag threshold
    Up(c + Vec2{0, 3});
    EXPECT_EQ(clicks, 1);

    Down(c);
    // 40 pixels are 80 units, still within the button's half height of 100. The press is lost
    // because a drag began, not because the pointer left the button.
    Move(c + Vec2{0, -40});
    EXPECT_FALSE(b.IsPressed());
    EXPECT_TRUE(view.IsDragging());
    Move(c + Vec2{0, -100});
    Up(c + Vec2{0, -100});
    EXPECT_EQ(clicks, 1);
    // The offset covers the whole way from the press, including the part before the drag was
    // recognised.
    EXPECT_NEAR(view.ScrollOffset().y, 200.0f, 1e-3f);  // 100 pixels are 200 canvas units
}

TEST_F(PointerRouting, TapByNameReachesControlsAndExplainsRefusals) {
    Button& b = AddButton(*canvas, "DemoButton");
    Count(b);
    auto& t = canvas->AddChild<Toggle>("DemoToggle");
    t.Place({0, 0}, {200, 100}, {40, 40});

    std::string why;
    EXPECT_TRUE(ui.TapByName("DemoButton", &why)) << why;
    EXPECT_EQ(clicks, 1);
    // A name may also be a path that starts at the canvas.
    EXPECT_TRUE(ui.TapByName("Main/DemoToggle", &why)) << why;
    EXPECT_TRUE(t.IsOn());

    EXPECT_FALSE(ui.TapByName("Nowhere", &why));
    EXPECT_EQ(why, "no element named 'Nowhere'");

    b.SetActive(false);
    EXPECT_FALSE(ui.TapByName("DemoButton", &why));
    EXPECT_EQ(why, "'Main/DemoButton' is inactive");
    b.SetActive(true);

    auto& popup = canvas->AddChild<Popup>("Quit", Vec2{1000, 1000});
    // The path may skip levels: the full one has "Card" between "Quit" and "Close". A popup starts
    // switched off, and the reason names that ancestor.
    EXPECT_FALSE(ui.TapByName("Quit/Close", &why));
    EXPECT_EQ(why, "'Main/Quit/Card/Close' is inactive: 'Main/Quit' is switched off");
    popup.Open();
    EXPECT_FALSE(ui.TapByName("DemoButton", &why));  // the popup's backdrop covers it
    EXPECT_EQ(why, "'Main/DemoButton' is covered by 'Main/Quit/Card'");
    EXPECT_EQ(clicks, 1);

    // 5000 units is far beyond the canvas width of 1080. The popup is closed and given time to
    // finish, so that it is no longer what stands in the way.
    b.Place({0, 0}, {100, 100}, {5000, 0});
    popup.Close();
    Advance(0.5f);
    EXPECT_FALSE(ui.TapByName("DemoButton", &why));
    EXPECT_NE(why.find("off screen"), std::string::npos) << why;
}

TEST_F(PointerRouting, PopupCloseButtonClosesAndTheBackdropSwallowsTaps) {
    Button& under = AddButton(*canvas, "Under");
    Count(under);
    auto& popup = canvas->AddChild<Popup>("Settings", Vec2{800, 600});
    int opened = 0, closed = 0;
    auto s1 = popup.onOpened.Subscribe([&] { ++opened; });
    auto s2 = popup.onClosed.Subscribe([&] { ++closed; });
    popup.Open();
    Advance(0.5f);
    EXPECT_NEAR(popup.Card().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(Down({20, 20}));  // the dimmed area, far from the card
    EXPECT_TRUE(Up({20, 20}));
    EXPECT_TRUE(popup.IsOpen());  // backdrop taps do not close by default

    ASSERT_NE(popup.CloseButton(), nullptr);
    std::string why;
    ASSERT_TRUE(ui.TapByName("Settings/Close", &why)) << why;
    // IsOpen() turns false at once, but the element stays active until the closing animation ends,
    // which is why time passes before the next check.
    EXPECT_FALSE(popup.IsOpen());
    Advance(0.5f);
    EXPECT_FALSE(popup.IsActiveSelf());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Click(under));
    EXPECT_EQ(clicks, 1);

    popup.closeOnBackdrop = true;
    popup.Open();
    Down({20, 20});
    Up({20, 20});
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(clicks, 1);

    // The last argument leaves out the close button, and CloseButton() then gives null, so callers
    // have to check it.
    auto& bare = canvas->AddChild<Popup>("Bare", Vec2{800, 600}, false);
    EXPECT_EQ(bare.CloseButton(), nullptr);
}

TEST_F(PointerRouting, ElementDestroyedWhilePressedIsForgottenSafely) {
    Button& b = AddButton(*canvas, "Gone");
    Count(b);
    // Copied before the button is destroyed, because b must not be used after DestroyChild().
    const Vec2 c = b.PixelCenter();
    Down(c);
    canvas->DestroyChild(b);
    EXPECT_TRUE(Up(c));  // the press still belonged to the UI
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace simmer::test
