// The widgets drawn by the real offscreen renderer: colours of the looks, the popup's dimming and
// clipping of scrolled content. The frame is also kept as a PNG in the build folder to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../render/RenderTestSupport.h"
#include "platform/ui/BookView.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Popup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"
#include "utilities/Tween.h"

namespace simmer::test {
namespace {

Rgba Of(Color c) {
    return Rgba::From(c.ToRGBA8());
}

// The UI root is handed plain pointers to the renderer and the tween engine, so it is declared
// after them: members go in reverse order, and the root is gone before what it points to. The
// canvas pointer refers to a canvas made through the root and is of no use without it.
class WidgetRender : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderer> renderer = MakeOffscreen(540, 960);
    TweenEngine tweens;
    std::unique_ptr<UIRoot> ui;
    Canvas* canvas = nullptr;

    void SetUp() override {
        // A fatal failure here ends SetUp and keeps the test body from running, so nothing below
        // meets a null renderer.
        ASSERT_TRUE(renderer);
        ui = std::make_unique<UIRoot>(renderer.get(), &tweens);
        canvas = &ui->AddCanvas("Main");
        ui->SetOutputRect({0, 0, 540, 960});
    }
    // Runs whole frames of 1/60 s and drops the remainder: 0.5 s gives 30 steps, while anything
    // under 1/60 s gives none. Each step updates the UI before the tweens.
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            ui->Update(1.0f / 60);
            tweens.Update(1.0f / 60, 1.0f / 60);
        }
    }
    Frame Draw(const std::string& pngName) {
        // The page is cleared to Cream, so a pixel that no widget covers reads as Cream. The
        // clipping checks rest on this.
        renderer->BeginFrame(UITheme::Cream);
        ui->Draw(*renderer);
        renderer->EndFrame();
        const auto dir = std::filesystem::path(SIMMER_TEST_BINARY_DIR) / "test-tmp" / "ui";
        std::filesystem::create_directories(dir);
        // A failed save is reported but does not stop the test, as the pixel checks read the
        // renderer and not the PNG.
        EXPECT_TRUE(renderer->SaveScreenshot((dir / pngName).string()));
        return Frame::Read(*renderer);
    }
    // A pixel of the element's face: near its left edge, clear of caption and bottom edge.
    static Vec2 FacePixel(const UIElement& e) {
        const RectF r = e.PixelRect();
        // For a rect at (20, 20) of 240 x 75 this gives (44, 42.5), which At cuts down to the
        // pixel (44, 42).
        return {r.x + 24, r.y + r.h * 0.3f};
    }
    static Rgba At(const Frame& f, Vec2 p) { return f.At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

TEST_F(WidgetRender, LooksDimmingAndClipping) {
    auto& play = canvas->AddChild<Button>("Play", "Play lv. 3", ButtonLook::Primary);
    play.Place({0, 0}, {480, 150}, {40, 40});
    auto& shop = canvas->AddChild<Button>("Shop", "Shop", ButtonLook::Secondary);
    shop.Place({0, 0}, {480, 150}, {560, 40});
    auto& locked = canvas->AddChild<Button>("Locked", "Locked", ButtonLook::Primary);
    locked.Place({0, 0}, {480, 150}, {40, 240});
    locked.SetInteractable(false);
    auto& field = canvas->AddChild<InputField>("Name", "Your name");
    field.Place({0, 0}, {480, 110}, {560, 260});
    auto& slider = canvas->AddChild<Slider>("Volume", 0, 1, 0.6f);
    slider.Place({0, 0}, {1000, 90}, {40, 430});

    auto& list = canvas->AddChild<ScrollView>("List");
    list.Place({0, 0}, {1000, 400}, {40, 560});
    // Items are 150 high and start 180 apart, at 20, 200, 380 and 560. In a list 400 high that
    // nothing has scrolled, the third runs from 380 to 530 and so crosses the bottom edge, which
    // gives the clipping something to cut.
    for (int i = 0; i < 4; ++i) {
        auto& item = list.Content().AddChild<Button>("Item" + std::to_string(i), "Recipe " + std::to_string(i + 1),
                                                     ButtonLook::Card);
        item.Place({0.5f, 0}, {900, 150}, {0, 20.0f + 180.0f * static_cast<float>(i)});
    }
    // The last item ends at 560 + 150 = 710, so this leaves 30 below it.
    list.Content().SetHeight(740);

    auto& book = canvas->AddChild<BookView>("Book", 20);
    book.Place({0, 0}, {1000, 700}, {40, 1020});
    book.FlipForward();
    Advance(book.flipSeconds * 0.35f);  // mid-turn: the curl is on screen

    // The focused field and its text have no pixel check below; widgets.png is the place to see
    // them.
    ui->SetFocus(&field);
    ui->HandleText({'A', 'n', 'n', 'a'}, {});

    Frame f = Draw("widgets.png");
    EXPECT_TRUE(At(f, FacePixel(play)).Near(Of(UITheme::Basil), 4)) << At(f, FacePixel(play));
    EXPECT_TRUE(At(f, FacePixel(shop)).Near(Of(UITheme::Carrot), 4)) << At(f, FacePixel(shop));
    EXPECT_TRUE(At(f, FacePixel(locked)).Near(Of(UITheme::Disabled), 3)) << At(f, FacePixel(locked));
    // The fourth item reaches below the list; nothing of it shows under the list's bottom edge.
    const RectF listPx = list.PixelRect();
    EXPECT_TRUE(At(f, {listPx.x + listPx.w * 0.3f, listPx.y + listPx.h + 2}).Near(Of(UITheme::Cream), 2));
    // The partner of the check above: just inside the edge an item must show. Without it an empty
    // list would pass too.
    EXPECT_FALSE(At(f, {listPx.x + listPx.w * 0.3f, listPx.y + listPx.h - 3}).Near(Of(UITheme::Cream), 2));

    // The popup is added only after the first frame was read, so f stays the undimmed picture to
    // compare with.
    auto& popup = canvas->AddChild<Popup>("Quit", Vec2{800, 500});
    popup.Open();
    Advance(0.5f);
    Frame dimmed = Draw("popup.png");
    // The point lies left of the widgets, which are placed 40 or more units in, so the first frame
    // shows bare page here.
    const Rgba before = At(f, {4, 900});
    const Rgba after = At(dimmed, {4, 900});
    EXPECT_LT(after.r, before.r - 80) << before << " -> " << after;  // the backdrop darkens the page
    // x = 270 is the middle of the 540 wide output, so the point falls on the popup's card. Its
    // colour must come out undimmed, which means the backdrop lies behind the card.
    EXPECT_TRUE(At(dimmed, {270, 400}).Near(Of(UITheme::Card), 2)) << At(dimmed, {270, 400});
}

// The same renderer without drawing shapes from their keys: every shape's vertices are made and
// drawn, as before keys existed.
class WithoutKeys final : public IRenderer {
public:
    // Each override passes its call on unchanged. Drawing by key is deliberately not among them,
    // so IRenderer's own version answers and shapes arrive as vertices. Passing it on as well
    // would send both sides of the test below down the same path and leave nothing to compare.
    explicit WithoutKeys(IRenderer& r) : _r(r) {}
    Vec2 OutputSize() const override { return _r.OutputSize(); }
    void BeginFrame(Color clear) override { _r.BeginFrame(clear); }
    void EndFrame() override { _r.EndFrame(); }
    TexturePtr CreateTexture(int w, int h, const std::vector<std::uint32_t>& rgba) override {
        return _r.CreateTexture(w, h, rgba);
    }
    TexturePtr LoadImage(const std::string& path) override { return _r.LoadImage(path); }
    TexturePtr Emoji(std::string_view utf8) override { return _r.Emoji(utf8); }
    TexturePtr Text(std::string_view utf8, FontFace face, int size) override { return _r.Text(utf8, face, size); }
    Vec2 MeasureText(std::string_view utf8, FontFace face, int size) override {
        return _r.MeasureText(utf8, face, size);
    }
    float LineHeight(FontFace face, int size) override { return _r.LineHeight(face, size); }
    void DrawTexture(const TexturePtr& t, const Quad& q, Color tint, RectF uv) override {
        _r.DrawTexture(t, q, tint, uv);
    }
    void FillQuad(const Quad& q, Color c) override { _r.FillQuad(q, c); }
    void DrawTriangles(const std::vector<Vertex>& v, const TexturePtr& t) override { _r.DrawTriangles(v, t); }
    void SetClip(std::optional<RectF> pixels) override { _r.SetClip(pixels); }
    bool SaveScreenshot(const std::string& path) override { return _r.SaveScreenshot(path); }
    std::vector<std::uint32_t> ReadPixels(int& w, int& h) override { return _r.ReadPixels(w, h); }

private:
    // Not owned: the wrapped renderer must outlive the wrapper.
    IRenderer& _r;
};

// A rounded panel held as a picture is drawn again from what it is made of; whatever of that
// changes (colour, place, scale, the canvas) must give the pixels the panel's own vertices give.
TEST(KeptShapes, APanelDrawnFromItsKeyIsThePanelDrawnFromItsVertices) {
    struct Side {
        // Must stay above the UI root, whose initialiser already uses this pointer.
        std::unique_ptr<SdlRenderer> renderer = MakeOffscreen(240, 200);
        UIRoot ui{renderer.get(), nullptr};
        Button* button = nullptr;
        Side() {
            ui.AddCanvas("Main");
            ui.SetOutputRect({0, 0, 240, 200});
            button = &ui.Canvases().front()->AddChild<Button>("Panel", "", ButtonLook::Primary);
            button->style.shadow = true;
        }
    };
    // Each side has its own renderer, so pictures held by one cannot serve the other.
    Side keyed, plain;
    WithoutKeys withoutKeys(*plain.renderer);
    // The sides are not reset between steps, so the changes add up: the scaling acts on a panel
    // already recoloured and moved. The first entry changes nothing and gives the starting state.
    const std::function<void(Side&)> changes[] = {
        [](Side&) {},
        [](Side& s) { s.button->style.color = UITheme::Tomato; },
        [](Side& s) { s.button->SetAnchoredPosition({7.5f, -3.0f}); },
        [](Side& s) { s.button->SetLocalScale(1.07f); },
        [](Side& s) { s.ui.SetOutputRect({3, 2, 240, 200}); },
    };
    for (std::size_t step = 0; step < std::size(changes); ++step) {
        changes[step](keyed);
        changes[step](plain);
        // Several frames at each step, so that both sides hold their shapes as pictures.
        for (int frame = 0; frame < 4; ++frame) {
            // The wrapper draws into the plain side's renderer, which is why that side's frame is
            // read from there and not from the wrapper.
            for (IRenderer* r : {static_cast<IRenderer*>(keyed.renderer.get()), static_cast<IRenderer*>(&withoutKeys)}) {
                r->BeginFrame(UITheme::Cream);
                (r == &withoutKeys ? plain : keyed).ui.Draw(*r);
                r->EndFrame();
            }
            const Frame a = Frame::Read(*keyed.renderer), b = Frame::Read(*plain.renderer);
            // Fatal, because the loop below indexes both frames by the size of the first.
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < a.pixels.size(); ++i) {
                differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
            }
            // The match must be exact, with no tolerance. Counting first gives one message for a
            // frame instead of up to 240 x 200 = 48000.
            EXPECT_EQ(differing, 0u) << "step " << step << ", frame " << frame;
        }
    }
    // If the keyed side had also drawn from vertices, every comparison above would pass without
    // testing anything.
    EXPECT_GT(keyed.renderer->HeldPictureBytes().shapes, 0u) << "the keyed side drew its panel from pictures";
}

}  // namespace
}  // namespace simmer::test
