// A pointer that lands on an input-blocking UI element never reaches the world under it, through
// the whole frame loop of the headless game.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRoot.h"

namespace simmer {
namespace {

// Clicks and releases are counted apart, since a release could leak through to the world without
// making a click.
class TapCounter : public Component, public IPointerClickHandler, public IPointerUpHandler {
public:
    void OnPointerClick(Vec2) override { ++clicks; }
    void OnPointerUp(Vec2) override { ++ups; }
    int clicks = 0;
    int ups = 0;
};

// A world tile at the origin under a full-screen overlay, and a see-through badge on the overlay.
class OverlayGame final : public IGame {
public:
    bool Start(Application& app, std::string&) override {
        app.WorldCamera().SetPosition({0, 0});
        GameObject* tile = app.World().CreateGameObject("Tile");
        tile->AddComponent<BoxCollider>(Vec2{2, 2});
        counter = tile->AddComponent<TapCounter>();
        this->tile = tile;

        Canvas& canvas = app.UI().AddCanvas("Overlay", 10);
        overlay = &canvas.AddChild<Image>("Blocker", Color::Hex(0x000000));
        overlay->Stretch();
        overlay->raycastTarget = true;
        badge = &canvas.AddChild<Image>("Badge", Color::Hex(0xff0000));
        badge->Stretch();
        badge->raycastTarget = true;
        // The badge is a raycast target that does not block, so it tests the blocking flag on its
        // own. It starts inactive to leave the overlay alone in the first test.
        badge->blocksInput = false;
        badge->SetActive(false);
        return true;
    }

    GameObject* tile = nullptr;
    TapCounter* counter = nullptr;
    Image* overlay = nullptr;
    Image* badge = nullptr;
};

class UIBlocksWorldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        options.game = [this] {
            auto made = std::make_unique<OverlayGame>();
            // The raw pointer is taken before ownership leaves with the returned unique_ptr; it
            // lets the tests reach the tile and the UI elements.
            game = made.get();
            return made;
        };
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
    }

    // The tile sits at the world origin, so projecting that point gives a pixel that lies on the
    // tile and under the stretched overlay.
    Vec2 TilePixels() { return harness->App().WorldCamera().WorldToScreen({0, 0}); }
    void Pointer(PointerPhase phase) {
        harness->App().InjectPointer({0, phase, TilePixels()});
        // A frame runs after each phase, so a press and its release are handled in separate frames
        // and the scene can be changed between them.
        harness->Frames(1);
    }

    std::unique_ptr<GameHarness> harness;
    OverlayGame* game = nullptr;
};

TEST_F(UIBlocksWorldInputTest, TheOverlayTakesTapsUntilItIsHidden) {
    // Confirms that the overlay is really what lies at that pixel; otherwise zero clicks could
    // simply mean that the tap missed.
    ASSERT_EQ(harness->App().UI().HitTest(TilePixels()), game->overlay);
    harness->TapObject(*game->tile);
    EXPECT_EQ(game->counter->clicks, 0);

    game->overlay->SetActive(false);
    // The same tap at the same place now counts, which shows that only the overlay held the first
    // one back.
    harness->TapObject(*game->tile);
    EXPECT_EQ(game->counter->clicks, 1);
}

TEST_F(UIBlocksWorldInputTest, ElementsThatDoNotBlockLetThePointerThrough) {
    game->overlay->SetActive(false);
    game->badge->SetActive(true);
    harness->TapObject(*game->tile);
    EXPECT_EQ(game->counter->clicks, 1);
}

TEST_F(UIBlocksWorldInputTest, APressTakenByTheUiKeepsItsReleaseFromTheWorld) {
    Pointer(PointerPhase::Down);
    game->overlay->SetActive(false);  // the overlay goes while the finger is still down
    Pointer(PointerPhase::Up);
    // At the moment of release nothing covers the tile any more, so the result depends on who took
    // the press, not on what is under the pointer now.
    EXPECT_EQ(game->counter->ups, 0);
    EXPECT_EQ(game->counter->clicks, 0);

    // The claim on the pointer must end with its release, or the world would stay deaf to later
    // presses.
    harness->TapObject(*game->tile);
    EXPECT_EQ(game->counter->clicks, 1) << "the next press reaches the world";
}

}  // namespace
}  // namespace simmer
