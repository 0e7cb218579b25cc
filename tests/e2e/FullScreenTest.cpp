// A phone taller than 9:16 and a tablet wider than it are filled edge to edge: no bars, the top bar
// and the tab bar against the output's edges, the dock near them, and a tap where a bar used to be
// reaches the button drawn there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "e2e/FlowFixture.h"
#include "platform/render/IRenderer.h"
#include "platform/render/ViewFit.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/level/LevelController.h"

namespace simmer {
namespace {

using CoreGame::Tabs::Tab;
using CoreGame::Tabs::TabsPanelController;

// The colour the app clears to outside the game's picture.
constexpr std::uint32_t BarRgb = 0x3A2A20;

class FullScreenTest : public FlowTest {
protected:
    struct Edges {
        float top, bottom, left, right;  // fraction of each outer pixel line in the bar colour
    };

    Edges MeasureEdges(const std::string& shot) {
        EXPECT_TRUE(harness->Screenshot(shot)) << harness->LastError();
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = harness->App().Renderer().ReadPixels(w, h);
        EXPECT_EQ(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), px.size());
        auto isBar = [&](int x, int y) { return (px[static_cast<std::size_t>(y) * w + x] >> 8) == BarRgb; };
        Edges e{0, 0, 0, 0};
        if (w <= 0 || h <= 0) {
            return e;
        }
        for (int x = 0; x < w; ++x) {
            e.top += isBar(x, 0) ? 1.0f : 0.0f;
            e.bottom += isBar(x, h - 1) ? 1.0f : 0.0f;
        }
        for (int y = 0; y < h; ++y) {
            e.left += isBar(0, y) ? 1.0f : 0.0f;
            e.right += isBar(w - 1, y) ? 1.0f : 0.0f;
        }
        return {e.top / w, e.bottom / w, e.left / h, e.right / h};
    }

    static void ExpectNoBars(const Edges& e) {
        EXPECT_LT(e.top, 0.2f);
        EXPECT_LT(e.bottom, 0.2f);
        EXPECT_LT(e.left, 0.2f);
        EXPECT_LT(e.right, 0.2f);
    }

    const UIElement& Shown(const std::string& name) {
        const UIElement* element = harness->App().UI().Find(name);
        EXPECT_NE(element, nullptr) << name;
        EXPECT_TRUE(element != nullptr && element->IsActiveInHierarchy()) << name;
        static const UIElement none;
        return element != nullptr ? *element : none;
    }
};

TEST_F(FullScreenTest, TallPhonesAndTabletsAreFilledAndTakeTapsToTheirEdges) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1080, 2400}, Screen{1536, 2048}}) {
        SCOPED_TRACE(::testing::Message() << screen.width << " x " << screen.height);
        const auto w = static_cast<float>(screen.width);
        const auto h = static_cast<float>(screen.height);
        const float margin = 0.05f * std::max(w, h);
        GameHarness::Options options;
        options.width = screen.width;
        options.height = screen.height;
        options.skipLoadingMinimum = true;
        options.settings = {{"showTutorial", "false"}, {"spawnAnimation", "Instant"}};
        Boot(options);
        harness->Seconds(1.0);
        Level().SetMaxLevels(8);  // every tab open
        Reboot();
        harness->Seconds(3.0);
        const std::string shot = ::testing::TempDir() + "full-screen.png";

        ExpectNoBars(MeasureEdges(shot));
        const RectF top = Shown("MainMenu/Safe/TopBar").PixelRect();
        EXPECT_LT(top.y, margin);
        EXPECT_LT(top.x, margin);
        EXPECT_GT(top.x + top.w, w - margin);

        // The home tab sits in the bottom-left corner, where the old bars were: pressing it there
        // takes the player back from another tab.
        ASSERT_NE(TabsPanelController::instance, nullptr);
        Tab* home = TabsPanelController::instance->FindTab(CoreGame::MainMenuTabs::HomeTabName);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(harness->TapUI("LeaderboardTab/Button")) << harness->LastError();
        harness->Seconds(1.0);
        ASSERT_NE(TabsPanelController::instance->LastOpened(), home);
        const RectF homeButton = Shown("HomeTab/Button").PixelRect();
        EXPECT_GT(homeButton.y + homeButton.h, h - margin);
        EXPECT_LT(homeButton.x, margin);
        const Vec2 press = homeButton.Center();
        const RectF formerPicture = ViewFit::Compute({w, h}).Viewport();
        EXPECT_FALSE(formerPicture.Contains(press)) << "the press lands where a bar was";
        harness->App().InjectPointer({0, PointerPhase::Down, press});
        harness->App().InjectPointer({0, PointerPhase::Up, press});
        harness->Seconds(1.0);
        EXPECT_EQ(TabsPanelController::instance->LastOpened(), home);

        // The kitchen's room keeps its shape: the window stands on the counter, as on 9:16.
        ASSERT_TRUE(harness->TapUI("KitchenTab/Button")) << harness->LastError();
        harness->Seconds(1.5);
        const RectF window = Shown("Kitchen/BackgroundZoom/Window").PixelRect();
        const RectF counter = Shown("Kitchen/BackgroundZoom/KitchenBackground").PixelRect();
        EXPECT_NEAR(window.y + window.h, counter.y, 0.02f * h);
        EXPECT_GT(window.y, top.y + top.h);
        ASSERT_TRUE(harness->TapUI("ExitKitchenButton")) << harness->LastError();
        harness->Seconds(1.0);

        // In a level the dock stands near the bottom and the sides, and nothing leaves a bar.
        ASSERT_TRUE(harness->TapUI("PlayButton")) << harness->LastError();
        harness->Seconds(2.0);
        ExpectNoBars(MeasureEdges(shot));
        const Camera& camera = harness->App().WorldCamera();
        float dockBottom = 0.0f, dockLeft = w, dockRight = 0.0f;
        for (const SlotBehavior* slot : Level().Dock()->Slots()) {
            const Vec2 centre = camera.WorldToScreen(slot->GetTransform().Position().XY());
            const float half = 0.5f * Level().Scaler().SlotSize().x * camera.PixelsPerUnit();
            dockBottom = std::max(dockBottom, centre.y + half);
            dockLeft = std::min(dockLeft, centre.x - half);
            dockRight = std::max(dockRight, centre.x + half);
        }
        EXPECT_GT(dockBottom, h - 3.0f * margin);
        EXPECT_LT(dockLeft, 2.0f * margin);
        EXPECT_GT(dockRight, w - 2.0f * margin);
        if (HasFailure()) {
            return;
        }
        harness.reset();
    }
}

}  // namespace
}  // namespace simmer
