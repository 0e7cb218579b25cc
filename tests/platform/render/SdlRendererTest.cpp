/*
 * Draws small scenes with the SDL renderer and checks the pixels, sizes, logged errors and texture
 * identities that come back. Most tests make an offscreen renderer, draw between BeginFrame and
 * EndFrame, read the frame back and probe chosen points within a small tolerance. Caches are
 * checked by comparing texture pointers, since the same pointer means the picture was not made
 * again. The font tests build a private folder of links so that each can decide which fonts exist.
 * The window tests need a display, except the one that checks for its absence, and read the
 * window's own surface as well as the renderer's copy.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/FontLibrary.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

constexpr Color Cream = Color::Hex(0xFFF4E0);
constexpr Color Tomato = Color::Hex(0xE25B4B);
constexpr Color Basil = Color::Hex(0x5BB85D);
// The same colours as bytes, to compare with read-back pixels. Alpha is 0xFF because the tests
// that use them clear with an opaque colour.
const Rgba CreamPx{0xFF, 0xF4, 0xE0, 0xFF};
const Rgba TomatoPx{0xE2, 0x5B, 0x4B, 0xFF};
const Rgba BasilPx{0x5B, 0xB8, 0x5D, 0xFF};

// Top half blue, bottom half yellow: shows which way a quad was turned.
TexturePtr TwoToneTexture(IRenderer& renderer) {
    // Rows 0 to 7 are blue and rows 8 to 15 yellow, as red, green, blue, alpha from the top byte
    // down: 0x0000FFFF is blue at full alpha.
    constexpr int side = 16;
    std::vector<std::uint32_t> pixels(side * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels[y * side + x] = y < side / 2 ? 0x0000FFFFu : 0xFFFF00FFu;
        }
    }
    return renderer.CreateTexture(side, side, pixels);
}

TexturePtr WhiteTexture(IRenderer& renderer) {
    return renderer.CreateTexture(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so the name must outlive the object; the value is copied
    // by setenv. A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before the variable is changed, because the pointer from getenv may no longer
            // be valid after setenv or unsetenv.
            _old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from one that was set
        // to an empty string, so it is removed instead of being set to "".
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SdlRendererTest, FilledQuadCoversItsRectOverTheClearColour) {
    auto renderer = MakeOffscreen(200, 100);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->OutputSize(), (Vec2{200, 100}));
    EXPECT_EQ(renderer->DriverName(), "software");

    renderer->BeginFrame(Cream);
    renderer->FillRect({50, 20, 100, 60}, Tomato);
    renderer->EndFrame();

    const Frame frame = Frame::Read(*renderer);
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    // The rectangle spans x 50 to 150 and y 20 to 80. The probes take its middle, a point one
    // pixel in from its top-left corner, and points outside it, two of them five pixels past the
    // right and bottom edges.
    EXPECT_TRUE(frame.At(100, 50).Near(TomatoPx)) << frame.At(100, 50);
    EXPECT_TRUE(frame.At(51, 21).Near(TomatoPx)) << frame.At(51, 21);
    EXPECT_TRUE(frame.At(10, 10).Near(CreamPx)) << frame.At(10, 10);
    EXPECT_TRUE(frame.At(155, 50).Near(CreamPx)) << frame.At(155, 50);
    EXPECT_TRUE(frame.At(100, 85).Near(CreamPx)) << frame.At(100, 85);
}

TEST(SdlRendererTest, TranslucentFillBlendsWithWhatIsBelow) {
    auto renderer = MakeOffscreen(40, 40);
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Color::Black());
    renderer->FillRect({0, 0, 40, 40}, Color(1, 1, 1, 0.5f));
    renderer->EndFrame();
    // Half white over black gives 255 * 0.5 = 127.5 in each colour channel, hence 128 with room
    // for rounding. Alpha stays 255 because the clear colour is opaque.
    const Rgba mid = Frame::Read(*renderer).At(20, 20);
    EXPECT_TRUE(mid.Near({128, 128, 128, 255}, 4)) << mid;
}

TEST(SdlRendererTest, RotatedTexturedQuadLandsTurned) {
    auto renderer = MakeOffscreen(200, 200);
    ASSERT_TRUE(renderer);
    const TexturePtr texture = TwoToneTexture(*renderer);
    ASSERT_TRUE(texture);

    // A 100 px square turned 45 degrees about (100, 100): its top-left corner points up.
    const Vec2 centre{100, 100};
    // Turning the corners about the centre keeps their order, so the texture turns with them. The
    // top-left offset (-50, -50) becomes about (0, -70.7), which puts that corner near (100, 29).
    Quad quad = QuadFromRect({50, 50, 100, 100});
    for (Vec2& corner : quad) {
        corner = centre + (corner - centre).Rotated(45.0f);
    }
    renderer->BeginFrame(Cream);
    renderer->DrawTexture(texture, quad, Color::White());
    renderer->EndFrame();

    const Frame frame = Frame::Read(*renderer);
    const Rgba blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    // Outside the unturned square, inside the diamond: drawn only because the quad turned.
    EXPECT_TRUE(frame.At(100, 40).Near(blue, 8)) << frame.At(100, 40);
    // The texture's top edge now runs from the upper tip to the right tip, so blue fills the upper
    // right half and yellow the lower left. A quad turned the other way would swap the colours
    // here and at (40, 100).
    EXPECT_TRUE(frame.At(160, 100).Near(blue, 8)) << frame.At(160, 100);
    EXPECT_TRUE(frame.At(100, 160).Near(yellow, 8)) << frame.At(100, 160);
    EXPECT_TRUE(frame.At(40, 100).Near(yellow, 8)) << frame.At(40, 100);
    // Corners of the unturned square are outside the diamond.
    EXPECT_TRUE(frame.At(55, 55).Near(CreamPx)) << frame.At(55, 55);
    // A point is inside the diamond when its horizontal and vertical distances from the centre add
    // up to less than about 70.7. Here they are 45 + 45 = 90, so the clear colour must show.
    EXPECT_TRUE(frame.At(145, 145).Near(CreamPx)) << frame.At(145, 145);
}

TEST(SdlRendererTest, TintAndUvRectSelectColourAndPartOfTexture) {
    auto renderer = MakeOffscreen(100, 100);
    ASSERT_TRUE(renderer);
    const TexturePtr white = WhiteTexture(*renderer);
    const TexturePtr twoTone = TwoToneTexture(*renderer);
    renderer->BeginFrame(Color::Black());
    // White texels times the tint give the tint itself, so the result can be compared with Basil
    // directly.
    renderer->DrawTexture(white, QuadFromRect({0, 0, 50, 50}), Basil);
    // Only the bottom half of the texture, stretched over the whole quad.
    renderer->DrawTexture(twoTone, QuadFromRect({50, 50, 50, 50}), Color::White(), {0, 0.5f, 1, 0.5f});
    renderer->EndFrame();
    const Frame frame = Frame::Read(*renderer);
    EXPECT_TRUE(frame.At(25, 25).Near(BasilPx)) << frame.At(25, 25);
    // The UV rectangle starts at v 0.5 and is 0.5 high, so it takes rows 8 to 15 alone. With the
    // whole texture this point, near the top of the quad, would be blue.
    EXPECT_TRUE(frame.At(75, 55).Near({255, 255, 0, 255}, 8)) << frame.At(75, 55);
    EXPECT_TRUE(frame.At(75, 95).Near({255, 255, 0, 255}, 8)) << frame.At(75, 95);
}

TEST(SdlRendererTest, ClipRectDiscardsDrawingOutsideUntilCleared) {
    auto renderer = MakeOffscreen(200, 100);
    ASSERT_TRUE(renderer);
    const TexturePtr white = WhiteTexture(*renderer);
    renderer->BeginFrame(Cream);
    // Both a fill and a textured quad run past x = 100, so each kind of draw is checked against
    // the clip, with one probe on either side of its edge.
    renderer->SetClip(RectF{0, 0, 100, 100});
    renderer->FillRect({0, 0, 200, 50}, Tomato);
    renderer->DrawTexture(white, QuadFromRect({0, 50, 200, 50}), Basil);
    renderer->SetClip(std::nullopt);
    // Lies wholly outside the old clip, so it appears only if passing nullopt really lifted it.
    renderer->FillRect({180, 80, 20, 20}, Tomato);
    renderer->EndFrame();

    Frame frame = Frame::Read(*renderer);
    EXPECT_TRUE(frame.At(50, 25).Near(TomatoPx)) << frame.At(50, 25);
    EXPECT_TRUE(frame.At(150, 25).Near(CreamPx)) << frame.At(150, 25);
    EXPECT_TRUE(frame.At(50, 75).Near(BasilPx)) << frame.At(50, 75);
    EXPECT_TRUE(frame.At(150, 75).Near(CreamPx)) << frame.At(150, 75);
    EXPECT_TRUE(frame.At(190, 90).Near(TomatoPx)) << frame.At(190, 90);

    // A clip left set at the end of a frame does not leak into the next one.
    renderer->SetClip(RectF{0, 0, 10, 10});
    renderer->EndFrame();
    renderer->BeginFrame(Cream);
    renderer->FillRect({0, 0, 200, 100}, Basil);
    renderer->EndFrame();
    frame = Frame::Read(*renderer);
    // Had the 10 by 10 clip survived into this frame, the fill would have been cut off and the
    // point would still be cream.
    EXPECT_TRUE(frame.At(150, 75).Near(BasilPx)) << frame.At(150, 75);
}

TEST(SdlRendererTest, ScreenshotIsAPngOfTheLastFrame) {
    // Declared before the renderer, so the folder is removed after the renderer is gone.
    const TempFolder folder("screenshot");
    auto renderer = MakeOffscreen(64, 32);
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Cream);
    renderer->FillRect({0, 0, 32, 32}, Tomato);
    renderer->EndFrame();
    const std::string path = (folder.Path() / "frame.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));

    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(signature.data()), signature.size()));
    // IMG_Load accepts other image formats too, so the eight bytes that open a PNG are compared
    // directly to prove which format was written.
    EXPECT_EQ(signature, (std::array<unsigned char, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // In RGBA8888 each 32-bit value has red in its top byte whatever the machine's byte order,
    // which is the layout Rgba::From takes apart. The conversion makes a separate surface, so the
    // loaded one can be freed straight away.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 32);
    const auto pixel = [&](int x, int y) {
        // The pitch counts bytes and may include padding at the end of a row, so the row step is
        // pitch / 4 pixels and not the width.
        return Rgba::From(static_cast<const std::uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
    };
    EXPECT_TRUE(pixel(10, 10).Near(TomatoPx)) << pixel(10, 10);
    EXPECT_TRUE(pixel(50, 10).Near(CreamPx)) << pixel(50, 10);
    SDL_FreeSurface(rgba);

    // The same file read back through the renderer.
    const TexturePtr image = renderer->LoadImage(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 32);

    // Capturing starts after the calls that succeed, so the two errors counted below come from the
    // failed save and the failed load.
    ScopedLogCapture logs;
    EXPECT_FALSE(renderer->SaveScreenshot((folder.Path() / "no-such-folder" / "x.png").string()));
    EXPECT_FALSE(renderer->LoadImage((folder.Path() / "missing.png").string()));
    EXPECT_EQ(logs.CountAtLevel(LogLevel::Error), 2);
}

TEST(SdlRendererTest, TextMeasureGrowsWithLengthAndSize) {
    auto renderer = MakeOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    for (const FontFace face : {FontFace::Title, FontFace::Body, FontFace::BodyBold}) {
        const Vec2 shortSmall = renderer->MeasureText("Play", face, 36);
        const Vec2 longSmall = renderer->MeasureText("Play lv. 12", face, 36);
        const Vec2 shortLarge = renderer->MeasureText("Play", face, 72);
        EXPECT_GT(shortSmall.x, 0.0f);
        EXPECT_GT(longSmall.x, shortSmall.x);
        // The height depends on the face and the size and not on which letters occur, so labels
        // with different text line up.
        EXPECT_FLOAT_EQ(longSmall.y, shortSmall.y);
        // The size doubles from 36 to 72. Asking for 1.6 times instead of 2 leaves room for glyph
        // sizes and spacing that do not scale exactly.
        EXPECT_GT(shortLarge.x, shortSmall.x * 1.6f);
        EXPECT_GT(shortLarge.y, shortSmall.y * 1.6f);
        EXPECT_GE(renderer->LineHeight(face, 36), shortSmall.y * 0.9f);
        EXPECT_GT(renderer->LineHeight(face, 72), renderer->LineHeight(face, 36));
        EXPECT_EQ(renderer->MeasureText("", face, 36).x, 0.0f);
    }
    // The faces really differ.
    EXPECT_NE(renderer->MeasureText("Kitchen", FontFace::Title, 48).x,
              renderer->MeasureText("Kitchen", FontFace::Body, 48).x);
}

TEST(SdlRendererTest, TextIsWhiteCachedAndSizedLikeItsMeasure) {
    auto renderer = MakeOffscreen(300, 80);
    ASSERT_TRUE(renderer);
    const TexturePtr text = renderer->Text("Coins 120", FontFace::BodyBold, 48);
    ASSERT_TRUE(text);
    const Vec2 measured = renderer->MeasureText("Coins 120", FontFace::BodyBold, 48);
    EXPECT_NEAR(text->Width(), measured.x, 1.0f);
    EXPECT_NEAR(text->Height(), measured.y, 1.0f);
    // The text, the face and the size all take part in the cache's key: repeating all three
    // returns the same texture, while changing the size or the face alone gives another.
    EXPECT_EQ(renderer->Text("Coins 120", FontFace::BodyBold, 48), text);
    EXPECT_NE(renderer->Text("Coins 120", FontFace::BodyBold, 40), text);
    EXPECT_NE(renderer->Text("Coins 120", FontFace::Body, 48), text);
    // Empty text and a size of zero yield a null texture, so a caller has to check the result
    // before reading its width or height.
    EXPECT_FALSE(renderer->Text("", FontFace::Body, 48));
    EXPECT_FALSE(renderer->Text("x", FontFace::Body, 0));

    renderer->BeginFrame(Color::Black());
    // Drawn at its own size with a white tint, the text keeps its white glyphs. The grey pixels of
    // smoothed edges fall outside the tolerance of 10 and are not counted.
    renderer->DrawTexture(text, QuadFromRect({0, 0, float(text->Width()), float(text->Height())}), Color::White());
    renderer->EndFrame();
    const Frame frame = Frame::Read(*renderer);
    int white = 0;
    for (const std::uint32_t p : frame.pixels) {
        white += Rgba::From(p).Near({255, 255, 255, 255}, 10) ? 1 : 0;
    }
    EXPECT_GT(white, 100);
}

TEST(SdlRendererTest, TextCacheStaysWithinItsBounds) {
    RendererOptions options;
    options.textCacheEntries = 8;
    auto renderer = MakeOffscreen(64, 64, options);
    ASSERT_TRUE(renderer);
    // A countdown label changing every second of a long oven timer.
    TexturePtr last;
    for (int second = 0; second < 300; ++second) {
        last = renderer->Text("00:" + std::to_string(second), FontFace::Body, 40);
        ASSERT_TRUE(last);
        // Checked after every insertion and not just at the end, because the cache must make room
        // at once instead of going over its limit for a while.
        ASSERT_LE(renderer->TextCacheEntries(), 8u);
    }
    EXPECT_EQ(renderer->TextCacheEntries(), 8u);
    // The newest text must survive the evictions. Getting the same pointer back shows that it was
    // still in the cache and was not rendered again.
    EXPECT_EQ(renderer->Text("00:299", FontFace::Body, 40), last);
    const std::size_t bytesOfEight = renderer->TextCacheBytes();
    EXPECT_GT(bytesOfEight, 0u);

    RendererOptions byBytes;
    // Half of what eight such labels took, so the limit on bytes forces evictions while the limit
    // on entries keeps its default.
    byBytes.textCacheBytes = bytesOfEight / 2;
    auto small = MakeOffscreen(64, 64, byBytes);
    ASSERT_TRUE(small);
    for (int second = 0; second < 300; ++second) {
        small->Text("00:" + std::to_string(second), FontFace::Body, 40);
        ASSERT_LE(small->TextCacheBytes(), byBytes.textCacheBytes);
    }
}

TEST(SdlRendererTest, EmojiIsAColouredPictureRenderedOnce) {
    auto renderer = MakeOffscreen(160, 160);
    ASSERT_TRUE(renderer);
    for (const char* picture : {"\xF0\x9F\x8D\x85" /* tomato */, "\xE2\x9D\xA4\xEF\xB8\x8F" /* heart + VS16 */}) {
        SCOPED_TRACE(picture);
        const TexturePtr emoji = renderer->Emoji(picture);
        ASSERT_TRUE(emoji);
        EXPECT_NEAR(emoji->Width(), 136, 8);
        EXPECT_NEAR(emoji->Height(), 128, 8);
        // A second request returns the same texture, so the picture is not rendered again for each
        // draw.
        EXPECT_EQ(renderer->Emoji(picture), emoji);

        // Cleared to full transparency, so a pixel with alpha above 200 can only come from the
        // picture.
        renderer->BeginFrame(Color(0, 0, 0, 0));
        renderer->DrawTexture(emoji, QuadFromRect({0, 0, float(emoji->Width()), float(emoji->Height())}),
                              Color::White());
        renderer->EndFrame();
        const Frame frame = Frame::Read(*renderer);
        int redOpaque = 0;
        for (const std::uint32_t p : frame.pixels) {
            const Rgba c = Rgba::From(p);
            // Red must lead green and blue by more than 60. A white pixel (255, 255, 255) fails
            // that test, so a plain white glyph would count as zero.
            redOpaque += c.a > 200 && c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60 ? 1 : 0;
        }
        // Both pictures are mostly red: the colour bitmap came through, not a white outline.
        EXPECT_GT(redOpaque, 2000);
    }
    EXPECT_FALSE(renderer->Emoji(""));
}

TEST(SdlRendererTest, ReleasedPicturesAreMadeAgainAndDrawTheSamePixels) {
    auto renderer = MakeOffscreen(200, 120);
    ASSERT_TRUE(renderer);
    const TexturePtr tile = TwoToneTexture(*renderer);
    // Holding this texture keeps it in use through the release below. The "Level 9" texture is
    // dropped at once, which leaves it to the cache alone.
    const TexturePtr shown = renderer->Text("Level 10", FontFace::BodyBold, 32);
    ASSERT_TRUE(renderer->Text("Level 9", FontFace::BodyBold, 32));  // no label holds it any more
    // A rounded panel's worth of triangles: a fan of 16 around its centre.
    std::vector<Vertex> fan;
    // Each step adds the centre and two neighbouring rim points, so 16 triangles make 48 vertices.
    // Slice 0 spans 0 to about 0.393 radians, and the last one ends at a full turn, which closes
    // the shape.
    for (int i = 0; i < 16; ++i) {
        const float a0 = 6.2831853f * i / 16, a1 = 6.2831853f * (i + 1) / 16;
        for (const Vec2 p : {Vec2{150, 60}, Vec2{150 + 40 * std::cos(a0), 60 + 40 * std::sin(a0)},
                             Vec2{150 + 40 * std::cos(a1), 60 + 40 * std::sin(a1)}}) {
            fan.push_back({p, Color(0.9f, 0.4f, 0.3f, 0.8f), {}});
        }
    }
    const auto draw = [&] {
        renderer->BeginFrame(Cream);
        renderer->DrawTexture(tile, QuadFromRect({10, 10, 48, 48}), Color(1, 1, 1, 0.6f));
        renderer->DrawTriangles(fan, nullptr);
        renderer->DrawTexture(shown, QuadFromRect({10, 70, float(shown->Width()), float(shown->Height())}), Basil);
        renderer->EndFrame();
    };
    draw();
    // The second, identical frame matters: the renderer holds a scaled picture once a draw has
    // lasted a frame. The reference pixels are read after it, so they come from the held pictures.
    draw();
    const Frame before = Frame::Read(*renderer);
    SdlRenderer::HeldBytes held = renderer->HeldPictureBytes();
    ASSERT_GT(held.scaled, 0u);
    ASSERT_GT(held.shapes, 0u);
    const std::size_t textBefore = held.text;

    renderer->ReleaseHeldPictures();
    held = renderer->HeldPictureBytes();
    EXPECT_EQ(held.scaled, 0u);
    EXPECT_EQ(held.shapes, 0u);
    // Text memory shrinks but need not reach zero, because the label still held by the test keeps
    // its texture, and the same pointer is handed out again below.
    EXPECT_LT(held.text, textBefore);
    EXPECT_EQ(renderer->TextCacheEntries(), 1u) << "the text still shown stays";
    EXPECT_EQ(renderer->Text("Level 10", FontFace::BodyBold, 32), shown);

    // The first frame draws the shape as triangles (within rounding of its picture), the next ones
    // from the pictures made again.
    for (int i = 0; i < 3; ++i) {
        // Without this an unchanged frame would leave the old pixels in place, and the comparison
        // would pass without anything being drawn again.
        renderer->RedrawWhole();
        draw();
        const Frame frame = Frame::Read(*renderer);
        ASSERT_EQ(frame.pixels.size(), before.pixels.size());
        int worst = 0;
        for (std::size_t k = 0; k < frame.pixels.size(); ++k) {
            const Rgba a = Rgba::From(frame.pixels[k]), b = Rgba::From(before.pixels[k]);
            // Keeps the largest difference found in any channel of any pixel, so a single wrong
            // pixel is enough to fail the test.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        }
        EXPECT_LE(worst, i == 0 ? 2 : 0) << "frame " << i;
    }
    EXPECT_GT(renderer->HeldPictureBytes().scaled, 0u) << "made again once the draw lasted a frame";
    // Glyphs come back after their cache was emptied.
    const TexturePtr again = renderer->Text("Level 9", FontFace::BodyBold, 32);
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->Width(), renderer->MeasureText("Level 9", FontFace::BodyBold, 32).x, 1.0f);
}

TEST(SdlRendererTest, TexturesBelongToTheirOwnRendererAndMayOutliveIt) {
    auto first = MakeOffscreen(20, 20);
    auto second = MakeOffscreen(20, 20);
    ASSERT_TRUE(first && second);
    const TexturePtr foreign = WhiteTexture(*first);
    second->BeginFrame(Color::Black());
    second->DrawTexture(foreign, QuadFromRect({0, 0, 20, 20}), Color::White());
    second->EndFrame();
    // A texture made by another renderer is passed over: the frame keeps its black clear colour
    // instead of turning white.
    EXPECT_TRUE(Frame::Read(*second).At(10, 10).Near({0, 0, 0, 255}));

    TexturePtr label = first->Text("Level", FontFace::Title, 30);
    // The renderer goes first while the label is still held. The white texture above is held too,
    // and is released only when the test ends.
    first.reset();
    // Dropping a texture after its renderer is gone must not touch freed SDL objects.
    label.reset();
    SUCCEED();
}

TEST(SdlRendererTest, BadTextureDataAndSizesAreRefused) {
    auto renderer = MakeOffscreen(20, 20);
    ASSERT_TRUE(renderer);
    ScopedLogCapture logs;
    // A 4 by 4 texture needs 16 pixels and gets 15. In the next call 0 * 4 = 0 agrees with the
    // empty data, so that one is refused for its size alone.
    EXPECT_FALSE(renderer->CreateTexture(4, 4, std::vector<std::uint32_t>(15)));
    EXPECT_FALSE(renderer->CreateTexture(0, 4, {}));
    EXPECT_EQ(logs.CountAtLevel(LogLevel::Error), 2);

    std::string error;
    EXPECT_FALSE(SdlRenderer::CreateOffscreen(0, 100, error));
    EXPECT_NE(error.find("invalid output size"), std::string::npos) << error;
}

// ---- Fonts missing

class MissingFontsTest : public ::testing::Test {
protected:
    void Link(const char* fileName, const char* folder) {
        // A link can be made even when its target does not exist, so a font that is not installed
        // shows up later, when a renderer is created, and not here.
        std::filesystem::create_symlink(std::filesystem::path(folder) / fileName, fonts.Path() / fileName);
    }
    // An offscreen renderer whose fonts come from the folder alone.
    std::unique_ptr<SdlRenderer> RendererOnFolder(std::string& error) {
        RendererOptions options;
        options.fontDir = fonts.Path().string();
        return SdlRenderer::CreateOffscreen(32, 32, error, options);
    }
    void LinkTextFonts() {
        Link("Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa");
        Link("Lato-Regular.ttf", "/usr/share/fonts/truetype/lato");
        Link("Lato-Bold.ttf", "/usr/share/fonts/truetype/lato");
    }
    // Each test gets its own fixture, and with it an emptied folder. Removing the folder deletes
    // the links and leaves the installed fonts alone.
    TempFolder fonts{"fonts"};
};

TEST_F(MissingFontsTest, EachMissingTextFaceNamesItsFileAndPackage) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> present;
        const char* missingFile;
        const char* package;
    };
    const char* comfortaa = "/usr/share/fonts/truetype/comfortaa";
    const char* lato = "/usr/share/fonts/truetype/lato";
    // Each case adds one more font to those present, so the error has to move on to the next
    // missing file. That also fixes the order in which the faces are reported.
    const std::vector<Case> cases = {
        {{}, "Comfortaa-Bold.ttf", "fonts-comfortaa"},
        {{{"Comfortaa-Bold.ttf", comfortaa}}, "Lato-Regular.ttf", "fonts-lato"},
        {{{"Comfortaa-Bold.ttf", comfortaa}, {"Lato-Regular.ttf", lato}}, "Lato-Bold.ttf", "fonts-lato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missingFile);
        // The folder is emptied between cases, because creating a link under a name that already
        // exists would throw.
        std::filesystem::remove_all(fonts.Path());
        std::filesystem::create_directories(fonts.Path());
        for (const auto& [file, folder] : c.present) {
            Link(file, folder);
        }
        RendererOptions options;
        options.fontDir = fonts.Path().string();
        std::string error;
        EXPECT_FALSE(SdlRenderer::CreateOffscreen(32, 32, error, options));
        EXPECT_NE(error.find(c.missingFile), std::string::npos) << error;
        EXPECT_NE(error.find(c.package), std::string::npos) << error;
    }
}

TEST_F(MissingFontsTest, EnvironmentFolderReplacesTheDebianFolders) {
    // No font folder is passed in the options, so the variable decides. Creation must fail even
    // where the fonts are installed, which shows that the usual folders are not tried as a
    // fallback.
    const ScopedEnv env(FontLibrary::FontDirVariable, fonts.Path().string().c_str());
    std::string error;
    EXPECT_FALSE(SdlRenderer::CreateOffscreen(32, 32, error));
    EXPECT_NE(error.find("Comfortaa-Bold.ttf"), std::string::npos) << error;
}

TEST_F(MissingFontsTest, MissingEmojiFontLeavesTextWorkingAndPicturesNull) {
    // The text faces are required for a renderer to be created at all, so they are linked first
    // and the emoji font is the only one absent.
    LinkTextFonts();
    // Must exist before the renderer does, because the missing font is reported while the renderer
    // is being created.
    ScopedLogCapture logs;
    std::string error;
    auto renderer = RendererOnFolder(error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(logs.Count("NotoColorEmoji.ttf"), 1);
    EXPECT_EQ(logs.Count("fonts-noto-color-emoji"), 1);
    EXPECT_FALSE(renderer->Emoji("\xF0\x9F\x8D\x8E"));
    EXPECT_TRUE(renderer->Text("Market", FontFace::Title, 40));
}

TEST(EmojiPictureNameTest, CodePointsInHexJoinedByDashes) {
    // The tomato's bytes F0 9F 8D 85 carry the bits 0, 1F, 0D and 05, which join to 0x1F345.
    // Variation selectors and joiners are kept as parts of the name.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"\xF0\x9F\x8D\x85", "1f345.png"},                                          // tomato
        {"\xE2\x86\xA9\xEF\xB8\x8F", "21a9-fe0f.png"},                              // return arrow + VS16
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8D\xB3", "1f468-200d-1f373.png"},  // cook (ZWJ)
    };
    for (const auto& [utf8, name] : cases) {
        EXPECT_EQ(FontLibrary::EmojiPictureName(utf8), name);
    }
}

// Without the emoji font, pictures rendered ahead stand in for it: each is read once from its file,
// and a missing one is one error naming it, not one per frame.
TEST_F(MissingFontsTest, EmojiPictureFolderStandsInForTheMissingFont) {
    LinkTextFonts();
    const std::filesystem::path pictures = fonts.Path() / FontLibrary::EmojiPictureFolder;
    // The folder and its picture are put in place before the renderer is created, since the check
    // below expects no complaint about the font from that moment on.
    std::filesystem::create_directories(pictures);
    const char* tomato = "\xF0\x9F\x8D\x85";
    // At 6 by 4 pixels it is far smaller than a picture from the emoji font, so the size checks
    // below prove that this file was used.
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 220, 30, 20, 255));
    ASSERT_EQ(IMG_SavePNG(red, (pictures / FontLibrary::EmojiPictureName(tomato)).c_str()), 0);
    SDL_FreeSurface(red);

    ScopedLogCapture logs;
    std::string error;
    auto renderer = RendererOnFolder(error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(logs.Count("NotoColorEmoji.ttf"), 0) << "the pictures replace the font";

    const TexturePtr picture = renderer->Emoji(tomato);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 6);
    EXPECT_EQ(picture->Height(), 4);
    EXPECT_EQ(renderer->Emoji(tomato), picture);
    renderer->BeginFrame(Color(0, 0, 0, 0));
    renderer->DrawTexture(picture, QuadFromRect({0, 0, 6, 4}), Color::White());
    renderer->EndFrame();
    const Rgba drawn = Frame::Read(*renderer).At(3, 2);
    EXPECT_GT(drawn.r, 200);
    EXPECT_LT(drawn.g, 60);

    const char* apple = "\xF0\x9F\x8D\x8E";
    EXPECT_FALSE(renderer->Emoji(apple));
    // Asked for twice on purpose: the failure has to be remembered like a success, or the second
    // call would log the file name again.
    EXPECT_FALSE(renderer->Emoji(apple));
    EXPECT_EQ(logs.Count("1f34e.png"), 1);
}

// ---- Window mode

TEST(SdlRendererWindowTest, NoDisplayIsOneClearErrorNotACrash) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const ScopedEnv display("DISPLAY", ":59999");
    // Removed along with the override of the X display, so a desktop session running the tests
    // cannot offer a working display by another way.
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_FALSE(SdlRenderer::CreateWindowed(540, 960, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(SdlRendererWindowTest, WindowDrawsAndReadsBackTheLastFrame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display (run under xvfb-run to cover the window mode)";
    }
    std::string error;
    auto renderer = SdlRenderer::CreateWindowed(270, 480, error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->GetMode(), SdlRenderer::Mode::Window);
    const Vec2 output = renderer->OutputSize();
    // The output is counted in pixels and the window in its own units, so on a high-density
    // display the output may be the larger of the two.
    EXPECT_GE(output.x, renderer->WindowSize().x);
    renderer->BeginFrame(Cream);
    renderer->FillRect({0, 0, output.x / 2, output.y}, Tomato);
    renderer->EndFrame();
    const Frame frame = Frame::Read(*renderer);
    ASSERT_EQ(frame.width, static_cast<int>(output.x));
    EXPECT_TRUE(frame.At(frame.width / 4, frame.height / 2).Near(TomatoPx)) << frame.At(frame.width / 4, 10);
    EXPECT_TRUE(frame.At(frame.width * 3 / 4, frame.height / 2).Near(CreamPx));
}

// The window's framebuffer (what the display shows) gets every frame, but only the parts of it
// that changed: a pixel written behind the game's back stays until its part changes or a whole
// frame is asked for, and a resized window is shown whole at its new size.
TEST(SdlRendererWindowTest, WindowShowsOnlyWhatChangedUntilAWholeFrameIsAskedFor) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display (run under xvfb-run to cover the window mode)";
    }
    std::string error;
    auto renderer = SdlRenderer::CreateWindowed(200, 160, error);
    ASSERT_TRUE(renderer) << error;
    SDL_Window* window = nullptr;
    // SDL numbers its windows from 1 and does not reuse the ids of closed ones, so windows from
    // earlier tests may have moved the number on. The search takes the first id that still has a
    // window.
    for (Uint32 id = 1; id < 64 && window == nullptr; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(window, nullptr);
    const auto shown = [&](int x, int y) {
        // Fetched anew on each call, because SDL invalidates the window's surface when the window
        // is resized.
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
        std::uint32_t p = 0;
        // Copies the pixel's four bytes into an integer instead of casting the pointer. The step
        // of x * 4 relies on the surface using 32-bit pixels.
        std::memcpy(&p, row + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, screen->format, &r, &g, &b);
        return Rgba{r, g, b, 255};
    };
    // Just the square's position differs between calls, so from one frame to the next the changed
    // parts are the place it left and the place it went to.
    const auto frame = [&](float x) {
        renderer->BeginFrame(Cream);
        renderer->FillRect({x, 10, 40, 40}, Tomato);
        renderer->EndFrame();
    };
    frame(10);
    EXPECT_TRUE(shown(30, 30).Near(TomatoPx)) << shown(30, 30);
    EXPECT_TRUE(shown(150, 120).Near(CreamPx)) << shown(150, 120);

    // Behind the game's back, a pixel far from the next change.
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    const std::uint32_t blue = SDL_MapRGB(screen->format, 0, 0, 255);
    // Writes to the surface's memory alone, at row 120 and byte 600 of that row. The square covers
    // y 10 to 50 in both frames, so this pixel is well away from what changes.
    std::memcpy(static_cast<std::uint8_t*>(screen->pixels) + 120 * screen->pitch + 150 * 4, &blue, 4);
    frame(100);
    EXPECT_TRUE(shown(120, 30).Near(TomatoPx)) << "the square moved: " << shown(120, 30);
    EXPECT_TRUE(shown(30, 30).Near(CreamPx)) << "and left its old place: " << shown(30, 30);
    EXPECT_TRUE(shown(150, 120).Near({0, 0, 255, 255})) << "nothing changed there: " << shown(150, 120);
    // The next frame repeats the last one exactly, so nothing but this request can make the blue
    // pixel go away.
    renderer->RedrawWhole();
    frame(100);
    EXPECT_TRUE(shown(150, 120).Near(CreamPx)) << shown(150, 120);

    SDL_SetWindowSize(window, 240, 200);
    // Lets SDL take in the events that follow the resize before the next frame is drawn.
    SDL_PumpEvents();
    frame(100);
    const Vec2 output = renderer->OutputSize();
    int w = 0, h = 0;
    // Asks for the size the window really got, since a window manager may not grant 240 by 200.
    // The output is compared with that and not with the request.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    EXPECT_EQ(output.x, static_cast<float>(w));
    EXPECT_EQ(output.y, static_cast<float>(h));
    // If the request was granted this is pixel (235, 195), outside the old 200 by 160 area, so it
    // is cream only if the new part was drawn too.
    EXPECT_TRUE(shown(w - 5, h - 5).Near(CreamPx)) << "the grown window is shown whole: " << shown(w - 5, h - 5);
    EXPECT_TRUE(shown(120, 30).Near(TomatoPx)) << shown(120, 30);
}

}  // namespace
}  // namespace simmer::test
