// A frame that would show what the last one shows is neither drawn nor presented, and any change
// of what is on screen (through a setter or a public field) is drawn on the very next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameModules/FortuneWheels/FortuneWheelSector.h"
#include "harness/GameHarness.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/BookView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIRoot.h"

namespace simmer {
namespace {

// Draws from a field of its own and does not stamp it.
class Unstamped final : public UIElement {
public:
    Unstamped() : UIElement("Unstamped") {}
    Color colour = Color::Hex(0x2050A0);

protected:
    void OnDraw(UIDrawContext& ctx) const override { UIPainter::FillRect(ctx, *this, Rect(), colour); }
};

class StillGame final : public IGame {
public:
    bool Start(Application& app, std::string&) override {
        Canvas& canvas = app.UI().AddCanvas("Still");
        // The top part only: the world shows in the middle.
        canvas.AddChild<Image>("Back", Color::Hex(0xF0E0C0)).Place({0.5f, 0.0f}, {1080, 700});
        group = &canvas.AddChild<CanvasGroup>("Group");
        group->Stretch();
        panel = &group->AddChild<Image>("Panel", Color::Hex(0x40A040));
        panel->style.cornerRadius = 30.0f;
        panel->Place({0.5f, 0.3f}, {400, 200});
        label = &group->AddChild<Label>("Score", "Score 1", FontFace::Title, 80.0f);
        label->Place({0.5f, 0.6f}, {700, 160});
        picture = &group->AddChild<Image>("Picture");
        picture->Place({0.5f, 0.85f}, {160, 160});
        picture->emoji = "🍅";
        unstamped = &canvas.AddChild<Unstamped>();
        unstamped->Place({0.1f, 0.1f}, {80, 80});
        unstamped->SetActive(false);
        moving = &canvas.AddChild<Image>("Moving", Color::Hex(0xA03080));
        moving->Place({0.8f, 0.45f}, {120, 120});
        // The widgets that draw from state of their own.
        field = &group->AddChild<InputField>("Field", "Your thoughts");
        field->Place({0.3f, 0.72f}, {500, 100});
        slider = &group->AddChild<Slider>("Slider", 0.0f, 1.0f, 0.3f);
        slider->Place({0.3f, 0.8f}, {500, 80});
        book = &group->AddChild<BookView>("Book", 4);
        book->Place({0.75f, 0.76f}, {420, 300});
        wedge = &group->AddChild<WheelWedge>("Wedge", 60.0f);
        wedge->Place({0.1f, 0.95f}, {160, 160});
        wedge->color = Color::Hex(0xF5C242);
        ui = &app.UI();

        const std::vector<std::uint32_t> red(16 * 16, 0xE03020FFu);
        GameObject* object = app.World().CreateGameObject("Tile");
        sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetTexture(app.Renderer().CreateTexture(16, 16, red));
        sprite->SetSize({3.0f, 3.0f});
        return true;
    }
    Color ClearColor() const override { return Color::Hex(0xFFF4E0); }

    CanvasGroup* group = nullptr;
    Image* panel = nullptr;
    Label* label = nullptr;
    Image* picture = nullptr;
    Unstamped* unstamped = nullptr;
    Image* moving = nullptr;
    InputField* field = nullptr;
    Slider* slider = nullptr;
    BookView* book = nullptr;
    WheelWedge* wedge = nullptr;
    UIRoot* ui = nullptr;
    SpriteRenderer* sprite = nullptr;
};

// Turns the book's next paper part way with a drag that is still held.
void TurnPartWay(BookView& book) {
    const RectF r = book.PixelRect();
    UIPointerEvent press{0, {r.x + r.w * 0.85f, r.y + r.h * 0.5f}, {}, {}, {}};
    book.OnPointerDown(press);
    book.OnBeginDrag(press);
    UIPointerEvent drag = press;
    drag.pixel.x = r.x + r.w * 0.55f;
    book.OnDrag(drag);
}

class StillFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        options.drawEveryFrame = true;
        options.game = [this] {
            auto made = std::make_unique<StillGame>();
            game = made.get();
            return made;
        };
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot()) << harness->LastError();
        harness->Frames(3);
    }

    std::vector<std::uint32_t> Shown() {
        int w = 0, h = 0;
        return harness->App().Renderer().ReadPixels(w, h);
    }
    // The picture the state gives when drawn whole from nothing.
    std::vector<std::uint32_t> DrawnWhole() {
        std::string error;
        EXPECT_TRUE(harness->App().SaveScreenshot(harness->DataDir() + "/whole.png", error)) << error;
        return Shown();
    }

    std::unique_ptr<GameHarness> harness;
    StillGame* game = nullptr;
};

// Pixels of `a` and `b` whose colour differs by more than `tolerance` in some channel.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance = 0) {
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFFu) - static_cast<int>((b[i] >> shift) & 0xFFu);
            if (d > tolerance || -d > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

TEST_F(StillFrameTest, AStillScreenIsNeitherDrawnNorPresented) {
    Application& app = harness->App();
    const long long drawn = app.DrawnFrames(), still = app.StillFrames();
    harness->Frames(60);
    EXPECT_EQ(app.DrawnFrames(), drawn);
    EXPECT_EQ(app.StillFrames(), still + 60);
}

TEST_F(StillFrameTest, EveryKindOfChangeIsDrawnOnTheNextFrame) {
    const std::vector<std::pair<const char*, std::function<void(StillGame&)>>> changes = {
        {"label text", [](StillGame& g) { g.label->SetText("Score 2"); }},
        {"label colour field", [](StillGame& g) { g.label->color = Color::Hex(0xC02020); }},
        {"panel colour field", [](StillGame& g) { g.panel->style.color = Color::Hex(0x2040C0); }},
        {"panel corner field", [](StillGame& g) { g.panel->style.cornerRadius = 90.0f; }},
        {"picture emoji field", [](StillGame& g) { g.picture->emoji = "🧀"; }},
        {"picture fill field", [](StillGame& g) {
             g.picture->fillMethod = ImageFill::Horizontal;
             g.picture->fillAmount = 0.5f;
         }},
        {"scale", [](StillGame& g) { g.panel->SetLocalScale(1.2f); }},
        {"position", [](StillGame& g) { g.label->SetAnchoredPosition({40.0f, 0.0f}); }},
        {"group alpha field", [](StillGame& g) { g.group->alpha = 0.5f; }},
        {"hidden", [](StillGame& g) { g.picture->SetActive(false); }},
        {"world sprite colour", [](StillGame& g) { g.sprite->SetColor(Color::Hex(0x20E030)); }},
        {"field text", [](StillGame& g) { g.field->SetText("Tomato soup"); }},
        {"slider value", [](StillGame& g) { g.slider->SetValue(0.8f); }},
        {"slider fill colour field", [](StillGame& g) { g.slider->fillColor = Color::Hex(0xC02020); }},
        {"book spread", [](StillGame& g) { g.book->SetCurrentPaper(2); }},
        {"book page turned part way", [](StillGame& g) { TurnPartWay(*g.book); }},
        {"wedge colour field", [](StillGame& g) { g.wedge->color = Color::Hex(0x4FB0E0); }},
        {"wedge turned", [](StillGame& g) { g.wedge->SetRotation(25.0f); }},
        // Last: the caret then blinks, a change every half period.
        {"field focused", [](StillGame& g) { g.ui->SetFocus(g.field); }},
    };
    Application& app = harness->App();
    // Every page of the book drawn once: an element that was never drawn takes a frame more before
    // its drawing is known to be stamped, whatever it is.
    for (int paper = 1; paper <= game->book->PaperCount(); ++paper) {
        game->book->SetCurrentPaper(paper);
        harness->Frames(1);
    }
    game->book->SetCurrentPaper(0);
    harness->Frames(6);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const std::vector<std::uint32_t> before = Shown();
        const long long drawn = app.DrawnFrames();
        change(*game);
        harness->Frames(1);
        EXPECT_EQ(app.DrawnFrames(), drawn + 1);
        const std::vector<std::uint32_t> after = Shown();
        EXPECT_GT(Differing(after, before), 0);
        // The kept copies are drawn on the second frame; then the screen rests.
        harness->Frames(6);
        EXPECT_EQ(app.DrawnFrames(), drawn + 2);
        // No stale part: what rests on screen is the same state drawn whole.
        const std::vector<std::uint32_t> rested = Shown();
        EXPECT_EQ(Differing(rested, DrawnWhole()), 0);
    }
}

TEST_F(StillFrameTest, WhileOneElementMovesTheRestingOnesDrawWhatTheyDrewLastFrame) {
    Application& app = harness->App();
    auto& renderer = dynamic_cast<SdlRenderer&>(app.Renderer());
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // The frame after a whole redraw draws every element itself; the next one keeps the rest.
        for (int frame = 0; frame < 2; ++frame) {
            game->moving->SetLocalScale(1.0f + 0.03f * static_cast<float>(2 * k + frame));
            harness->Frames(1);
        }
        EXPECT_GE(renderer.KeptDraws(), 4u);  // the back, the panel, the score and the picture
        EXPECT_LT(renderer.LastRedrawnPixels(), 200 * 200);
        const std::vector<std::uint32_t> shown = Shown();
        EXPECT_EQ(Differing(shown, DrawnWhole()), 0);
    }
}

// Pixels where `shown` and `exact` differ that lie outside the band of `rim` pixels along the edge
// of the rounded rect `r` of corner radius `radius`: inside its face away from the edge, or
// outside it beyond the band.
int DifferingAwayFromEdge(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& exact, int width,
                          const RectF& r, float radius, float rim) {
    int count = 0;
    for (std::size_t i = 0; i < shown.size() && i < exact.size(); ++i) {
        if (shown[i] == exact[i]) {
            continue;
        }
        const float x = static_cast<float>(i % static_cast<std::size_t>(width)) + 0.5f;
        const float y = static_cast<float>(i / static_cast<std::size_t>(width)) + 0.5f;
        // Distance outside (positive) or inside (negative) the rounded rect.
        const float hx = r.w * 0.5f - radius, hy = r.h * 0.5f - radius;
        const float qx = std::fabs(x - (r.x + r.w * 0.5f)) - hx, qy = std::fabs(y - (r.y + r.h * 0.5f)) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
        count += std::fabs(outside - radius) > rim ? 1 : 0;
    }
    return count;
}

TEST_F(StillFrameTest, AShapeWhoseScaleAnimatesIsDrawnFromItsPictureAndRestsOnItsExactPixels) {
    Application& app = harness->App();
    auto& renderer = dynamic_cast<SdlRenderer&>(app.Renderer());
    const int width = static_cast<int>(renderer.OutputSize().x);
    const float radius = game->panel->style.cornerRadius * game->panel->GetCanvas()->ScaleFactor();
    // A pulse: a new scale every frame. The first two moving frames draw the shape from its
    // vertices and make the picture of its form; from then on the picture is scaled.
    float scale = 1.0f;
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        scale = 1.0f + 0.006f * static_cast<float>(frame);
        game->panel->SetLocalScale(scale);
        harness->Frames(1);
        if (frame >= 3) {
            EXPECT_EQ(renderer.MovedShapes(), 1u);
            const RectF r = game->panel->PixelRect();
            const float cells = 2.0f * FrameDamage::CellSize;
            EXPECT_LE(static_cast<float>(renderer.LastRedrawnPixels()), (r.w + cells) * (r.h + cells));
        }
    }
    const std::vector<std::uint32_t> midPulse = Shown();
    const RectF midPulseRect = game->panel->PixelRect();
    // Coming to rest at a new scale: drawn from the picture once more, then from its own vertices,
    // and the frame it rests on is the state drawn whole. Back at its first scale, the picture it
    // held there is drawn at once.
    for (const float rest : {1.045f, 1.0f}) {
        SCOPED_TRACE(rest);
        game->panel->SetLocalScale(rest);
        harness->Frames(1);
        EXPECT_EQ(renderer.MovedShapes(), rest == 1.0f ? 0u : 1u);
        harness->Frames(1);
        EXPECT_EQ(renderer.MovedShapes(), 0u);
        const long long drawn = app.DrawnFrames();
        harness->Frames(5);
        EXPECT_EQ(app.DrawnFrames(), drawn);
        const std::vector<std::uint32_t> rested = Shown();
        EXPECT_EQ(Differing(rested, DrawnWhole()), 0);
    }
    // Drawn from a picture of another size, the last frame of the pulse differs from the same
    // state drawn exactly only along its rim.
    game->panel->SetLocalScale(scale);
    harness->Frames(3);
    EXPECT_EQ(DifferingAwayFromEdge(midPulse, Shown(), width, midPulseRect, radius * scale, 3.5f), 0);
}

TEST_F(StillFrameTest, ABlinkingCaretRedrawsOnlyWhenItToggles) {
    Application& app = harness->App();
    game->ui->SetFocus(game->field);
    harness->Frames(3);
    const long long drawn = app.DrawnFrames();
    bool caret = game->field->CaretVisible();
    int toggles = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const long long before = app.DrawnFrames();
        harness->Frames(1);
        if (game->field->CaretVisible() != caret) {
            caret = !caret;
            ++toggles;
            EXPECT_EQ(app.DrawnFrames(), before + 1) << "frame " << frame;
        }
    }
    EXPECT_GE(toggles, 5);
    // Each toggle is drawn, and once more from the kept copies; nothing between.
    EXPECT_EQ(app.DrawnFrames() - drawn, 2 * toggles);
    EXPECT_EQ(Differing(Shown(), DrawnWhole()), 0);
}

TEST_F(StillFrameTest, AnElementDrawingFromUnstampedStateKeepsItsScreenDrawn) {
    Application& app = harness->App();
    game->unstamped->SetActive(true);
    harness->Frames(2);
    const long long drawn = app.DrawnFrames();
    harness->Frames(10);
    EXPECT_EQ(app.DrawnFrames(), drawn + 10);
    const std::vector<std::uint32_t> before = Shown();
    game->unstamped->colour = Color::Hex(0xE0E020);
    harness->Frames(2);
    const std::vector<std::uint32_t> after = Shown();
    EXPECT_GT(Differing(after, before), 0);
    EXPECT_EQ(Differing(after, DrawnWhole()), 0);
}

}  // namespace
}  // namespace simmer
