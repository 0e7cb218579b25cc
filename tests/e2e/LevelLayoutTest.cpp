// The level screen's parts on phones and tablets: every shipped level's board, the power-up bar and
// the dock keep apart and on screen, and the shown power-up buttons stand centred as a group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/FlowFixture.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "shell/screens/UIGame.h"

namespace simmer {
namespace {

// Output pixels, y down.
struct Box {
    // The extremes start inverted so that the first Add replaces all four. Until then right is
    // below left, which is what Empty tests.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(const RectF& r) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    bool Empty() const { return right < left; }
    // Strict comparisons let boxes share an edge: one ending at x = 100 and another starting at
    // 100 do not overlap.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    // Half a pixel of slack absorbs rounding in the projection: on a 1080 wide screen a right edge
    // at 1080.4 passes and one at 1080.6 fails.
    bool Inside(float width, float height) const {
        return left >= -0.5f && top >= -0.5f && right <= width + 0.5f && bottom <= height + 0.5f;
    }
    std::string Text() const {
        return "[" + std::to_string(left) + ", " + std::to_string(top) + " .. " + std::to_string(right) + ", " +
               std::to_string(bottom) + "]";
    }
};

// World y points up and output y down, so the top left corner adds half the height and the bottom
// right one subtracts it. Min and abs keep the width and height positive whichever way the camera
// maps the axes.
RectF WorldRect(const Camera& camera, Vec2 center, Vec2 size) {
    const Vec2 a = camera.WorldToScreen({center.x - size.x * 0.5f, center.y + size.y * 0.5f});
    const Vec2 b = camera.WorldToScreen({center.x + size.x * 0.5f, center.y - size.y * 0.5f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// An element and everything shown under it (the count and refill badges reach past a button).
void AddShown(Box& box, const UIElement& element) {
    // A hidden element ends the walk here, so its children add nothing even if their own flags are
    // on.
    if (!element.IsActiveSelf()) {
        return;
    }
    box.Add(element.PixelRect());
    for (const auto& child : element.Children()) {
        AddShown(box, *child);
    }
}

// Listed from left to right. ShownButtons keeps this order, and the centring test relies on it
// when it takes the first as the left end and the last as the right.
const char* const Buttons[] = {"UndoButton", "ShuffleButton", "HintButton", "ExtraSlotButton"};

class LevelLayoutTest : public FlowTest {
protected:
    // Starts the game at the given output size and goes straight into the first level. The instant
    // spawn setting means tiles need no time to reach their places before they are measured.
    void BootOn(int width, int height) {
        GameHarness::Options options = Options();
        options.width = width;
        options.height = height;
        options.settings = {{"spawnAnimation", "Instant"}};
        BootToMenu(std::move(options));
        Flow().LoadLevel(0);
        harness->Seconds(1.0);
        ASSERT_TRUE(IsShown<UIGame>());
    }
    std::vector<const UIElement*> ShownButtons() {
        std::vector<const UIElement*> shown;
        for (const char* name : Buttons) {
            // A name that is not found is skipped just like a hidden button, so callers check the
            // count or that the list is not empty.
            const auto* button = harness->App().UI().FindAs<UIElement>(name);
            if (button != nullptr && button->IsActiveSelf()) {
                shown.push_back(button);
            }
        }
        return shown;
    }
};

TEST_F(LevelLayoutTest, BoardBarAndDockNeverOverlapOnPhonesAndTablets) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}}) {
        SCOPED_TRACE(::testing::Message() << screen.width << " x " << screen.height);
        BootOn(screen.width, screen.height);
        const Camera& camera = harness->App().WorldCamera();
        LevelController& level = Level();
        const int levels = level.Database()->AmountOfLevels();
        // Also guarantees that index 6, loaded next to measure the bar, exists.
        ASSERT_GT(levels, 10);
        // The bar stands where the screen puts it whatever the level; measured with every button
        // shown and grown to full size.
        level.LoadLevel(6);
        harness->Seconds(1.0);
        Box bar;
        for (const UIElement* button : ShownButtons()) {
            AddShown(bar, *button);
        }
        // Four is the whole Buttons list; with one missing, the bar's box could be too small and
        // hide an overlap.
        ASSERT_EQ(ShownButtons().size(), 4u);
        for (int index = 0; index < levels; ++index) {
            SCOPED_TRACE(::testing::Message() << "level " << index + 1);
            level.LoadLevel(index);
            // Two frames are enough because tiles spawn instantly and the bar, whose buttons need
            // time to grow, is not measured again.
            harness->Frames(2);
            Box board;
            for (const TileBehavior* tile : level.BoardTiles()) {
                board.Add(WorldRect(camera, tile->GetTransform().Position().XY(), tile->Collider()->Size()));
            }
            Box dock;
            for (const SlotBehavior* slot : level.Dock()->Slots()) {
                dock.Add(WorldRect(camera, slot->GetTransform().Position().XY(), level.Scaler().SlotSize()));
            }
            // An empty box would lie inside the screen and overlap nothing, so the checks below
            // would pass without measuring anything.
            ASSERT_FALSE(board.Empty());
            ASSERT_FALSE(bar.Empty());
            const auto w = static_cast<float>(screen.width);
            const auto h = static_cast<float>(screen.height);
            EXPECT_TRUE(board.Inside(w, h)) << "board " << board.Text();
            EXPECT_TRUE(dock.Inside(w, h)) << "dock " << dock.Text();
            EXPECT_FALSE(board.Overlaps(bar)) << "board " << board.Text() << ", bar " << bar.Text();
            EXPECT_FALSE(board.Overlaps(dock)) << "board " << board.Text() << ", dock " << dock.Text();
            EXPECT_FALSE(bar.Overlaps(dock)) << "bar " << bar.Text() << ", dock " << dock.Text();
            // Stops the whole test at the first bad level, rather than repeating a layout fault
            // for each remaining level and screen.
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST_F(LevelLayoutTest, TheShownPowerUpButtonsAreCentredAsAGroup) {
    BootOn(1080, 1920);
    // Level 1 shows one button, level 3 two that are not neighbours in the catalogue, level 7 all.
    for (const int index : {0, 2, 6}) {
        SCOPED_TRACE(::testing::Message() << "level " << index + 1);
        Level().LoadLevel(index);
        harness->Seconds(1.0);
        const std::vector<const UIElement*> shown = ShownButtons();
        ASSERT_FALSE(shown.empty());
        // Only the buttons' own rectangles count here; badges reaching past one side would shift
        // the middle.
        const float left = shown.front()->PixelRect().x;
        const float right = shown.back()->PixelRect().x + shown.back()->PixelRect().w;
        // 540 is half of the 1080 pixel width booted above.
        EXPECT_NEAR((left + right) * 0.5f, 540.0f, 1.0f);
        // Compares the steps on either side of each inner button, so it runs only with three or
        // more shown; with four, i takes 1 and 2.
        for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
            const float before = shown[i]->PixelCenter().x - shown[i - 1]->PixelCenter().x;
            const float after = shown[i + 1]->PixelCenter().x - shown[i]->PixelCenter().x;
            EXPECT_NEAR(before, after, 1.0f) << "no gap where a hidden button would be";
        }
        if (shown.size() == 2) {
            // Two buttons have no inner one for the loop to check, so their centres are measured
            // directly: 206 pixels apart, where a place kept for a hidden button between them
            // would push them further.
            EXPECT_NEAR(shown[1]->PixelCenter().x - shown[0]->PixelCenter().x, 170.0f + 36.0f, 1.0f);
        }
    }
}

}  // namespace
}  // namespace simmer
