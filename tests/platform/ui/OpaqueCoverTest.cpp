// A part of the screen counts as hidden only under the opaque face of a panel drawn after it: a
// see-through, turned, rounded, clipped or picture-only panel above it leaves it in sight.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "UITestSupport.h"

namespace simmer::test {
namespace {

class OpaqueCover : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        target = &canvas->AddChild<Image>("Target", Color::Hex(0x40A040));
        target->Place({0.5f, 0.5f}, {200, 200});
        Canvas& popups = ui.AddCanvas("Popups", 10);
        group = &popups.AddChild<CanvasGroup>("Popup");
        group->Stretch();
        card = &group->AddChild<Image>("Card", Color::Hex(0xFFFDF7));
        card->style.cornerRadius = 40.0f;
        card->style.borderWidth = 4.0f;
        card->style.borderColor = Color::Hex(0xE8D5B5);
        card->style.shadow = true;
        card->Place({0.5f, 0.5f}, {800, 900});
    }

    bool Hidden() const { return ui.HiddenUnderOpaque(*target, target->PixelRect()); }

public:
    Image* target = nullptr;
    CanvasGroup* group = nullptr;
    Image* card = nullptr;
};

TEST_F(OpaqueCover, ACardDrawnOverAnElementHidesIt) {
    EXPECT_TRUE(Hidden());
    // Also on the same canvas, as a later sibling; but not as an earlier one.
    card->MoveTo(*canvas);
    EXPECT_TRUE(Hidden());
    card->SetSiblingIndex(0);
    EXPECT_FALSE(Hidden());
    // Parts the element draws over itself are its own.
    card->MoveTo(*target);
    EXPECT_FALSE(Hidden());
}

TEST_F(OpaqueCover, WhatLeavesTheElementInSightIsNoCover) {
    const std::vector<std::pair<const char*, std::function<void(OpaqueCover&)>>> cases = {
        {"see-through group", [](OpaqueCover& t) { t.group->alpha = 0.98f; }},
        {"hidden group", [](OpaqueCover& t) { t.group->alpha = 0.0f; }},
        {"inactive card", [](OpaqueCover& t) { t.card->SetActive(false); }},
        {"see-through colour", [](OpaqueCover& t) { t.card->style.color = Color::Hex(0xFFFDF7, 0.9f); }},
        {"see-through border", [](OpaqueCover& t) {
             t.card->style.borderWidth = 4.0f;
             t.card->style.borderColor = Color::Hex(0xE8D5B5, 0.5f);
         }},
        {"a picture", [](OpaqueCover& t) { t.card->emoji = "🍅"; }},
        {"part filled", [](OpaqueCover& t) { t.card->fillMethod = ImageFill::Vertical; }},
        {"turned", [](OpaqueCover& t) { t.card->SetRotation(3.0f); }},
        {"too small", [](OpaqueCover& t) { t.card->SetSizeDelta({190, 900}); }},
        // The arc of a rounded corner leaves the corner of a square under it in sight.
        {"rounded corner", [](OpaqueCover& t) {
             t.card->SetSizeDelta({220, 220});
             t.card->style.cornerRadius = 60.0f;
         }},
        // The bottom edge of a raised panel may be darker and see-through: it covers nothing.
        {"bottom edge", [](OpaqueCover& t) {
             t.card->Place({0.5f, 0.5f}, {800, 220}, {0.0f, -4.0f});
             t.card->style.cornerRadius = 0.0f;
             t.card->style.bottomEdge = 30.0f;
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        group->alpha = 1.0f;
        card->SetActive(true);
        card->style = PanelStyle{};
        card->style.color = Color::Hex(0xFFFDF7);
        card->emoji.clear();
        card->fillMethod = ImageFill::None;
        card->SetRotation(0.0f);
        card->Place({0.5f, 0.5f}, {800, 900});
        ASSERT_TRUE(Hidden());
        change(*this);
        EXPECT_FALSE(Hidden());
    }
}

TEST_F(OpaqueCover, APlainButtonDrawsOnlyItsPictureAndARaisedOneCovers) {
    card->SetActive(false);
    auto& button = group->AddChild<Button>("Big", "", ButtonLook::Plain);
    button.Place({0.5f, 0.5f}, {800, 900});
    EXPECT_FALSE(Hidden());
    button.SetLook(ButtonLook::Card);
    EXPECT_TRUE(Hidden());
}

TEST_F(OpaqueCover, AClippedCardCoversOnlyWhatItsClipShows) {
    auto& view = group->AddChild<ScrollView>("View");
    view.Place({0.5f, 0.0f}, {1080, 960});  // the top half of the screen
    card->MoveTo(view.Content());
    card->Place({0.5f, 0.5f}, {800, 1500});
    view.Content().Stretch();
    // The card reaches over the target, but the view shows only the top half.
    EXPECT_FALSE(Hidden());
    target->Place({0.5f, 0.25f}, {200, 200});
    EXPECT_TRUE(Hidden());
}

}  // namespace
}  // namespace simmer::test
