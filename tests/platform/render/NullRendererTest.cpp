/*
 * Checks a renderer that draws nothing but still answers like a real one: it computes text sizes
 * by formula, counts draw calls, remembers the clip and reads picture sizes from PNG headers.
 * Pixel reads and screenshots yield nothing, so code that runs on it can be checked only through
 * sizes, counts and state.
 */
#include "platform/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

TEST(NullRendererTest, MeasuresTextByCodePointsAndSize) {
    NullRenderer renderer;
    struct Case {
        const char* text;
        int size;
        Vec2 expected;
    };
    // Width is 0.55 of the size per code point and height is 1.2 times the size: "abc" at 40 gives
    // 3 * 22 = 66 by 48. Empty text keeps its line height, while size 0 gives nothing at all.
    const Case cases[] = {
        {"", 40, {0, 48}},
        {"abc", 40, {66, 48}},
        {"Cr\xC3\xA8me", 20, {55, 24}},          // five code points in six bytes
        {"\xF0\x9F\x8D\x85x", 100, {110, 120}},  // an emoji is one code point
        {"abc", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Vec2 size = renderer.MeasureText(c.text, FontFace::Body, c.size);
        EXPECT_FLOAT_EQ(size.x, c.expected.x);
        EXPECT_FLOAT_EQ(size.y, c.expected.y);
    }
    EXPECT_FLOAT_EQ(renderer.LineHeight(FontFace::Title, 50), 60.0f);
    const TexturePtr text = renderer.Text("abc", FontFace::Title, 40);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Width(), 66);
    EXPECT_EQ(text->Height(), 48);
    EXPECT_FALSE(renderer.Text("", FontFace::Title, 40));
    const TexturePtr emoji = renderer.Emoji("\xF0\x9F\x8D\x85");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->Width(), 136);
}

TEST(NullRendererTest, CountsDrawCallsPerFrameAndKeepsNoPixels) {
    NullRenderer renderer({540, 960});
    EXPECT_EQ(renderer.OutputSize(), (Vec2{540, 960}));
    const TexturePtr texture = renderer.CreateTexture(2, 2, std::vector<std::uint32_t>(4));
    ASSERT_TRUE(texture);
    renderer.BeginFrame(Color::White());
    renderer.FillRect({0, 0, 10, 10}, Color::Black());
    renderer.DrawTexture(texture, QuadFromRect({0, 0, 2, 2}), Color::White());
    renderer.DrawTexture(nullptr, QuadFromRect({0, 0, 2, 2}), Color::White());
    renderer.SetClip(RectF{1, 2, 3, 4});
    renderer.EndFrame();
    // The fill and the textured quad count; the null texture and the clip change do not.
    EXPECT_EQ(renderer.DrawCalls(), 2);
    EXPECT_EQ(renderer.Clip(), (RectF{1, 2, 3, 4}));
    renderer.BeginFrame(Color::White());
    // Count and clip stay readable after EndFrame and are reset by the next BeginFrame.
    EXPECT_EQ(renderer.DrawCalls(), 0);
    EXPECT_FALSE(renderer.Clip());

    // Starting at -1 shows that ReadPixels really writes the width.
    int w = -1, h = -1;
    EXPECT_TRUE(renderer.ReadPixels(w, h).empty());
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(renderer.SaveScreenshot("unused.png"));
}

TEST(NullRendererTest, LoadImageReadsThePngSizeAndRefusesOtherFiles) {
    const TempFolder folder("null-images");
    const auto write = [&](const char* name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream((folder.Path() / name).string(), std::ios::binary) << bytes;
        return (folder.Path() / name).string();
    };
    // Signature, IHDR chunk length and type, width 300, height 2.
    const std::string header("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x2C\0\0\0\x02", 24);
    const TexturePtr image = NullRenderer().LoadImage(write("ok.png", header));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 300);
    EXPECT_EQ(image->Height(), 2);

    ScopedLogCapture logs;
    NullRenderer renderer;
    EXPECT_FALSE(renderer.LoadImage(write("text.png", "not a picture at all, honestly")));
    // Twelve bytes stop after the chunk length, before the type and the picture size.
    EXPECT_FALSE(renderer.LoadImage(write("short.png", header.substr(0, 12))));
    EXPECT_FALSE(renderer.LoadImage((folder.Path() / "missing.png").string()));
    EXPECT_EQ(logs.CountAtLevel(LogLevel::Error), 3);
}

}  // namespace
}  // namespace simmer::test
