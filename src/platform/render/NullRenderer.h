#pragma once
// A renderer that draws nothing, for fast tests of layout and game logic. Text measures are
// deterministic (0.55 x size per code point wide, 1.2 x size high) and textures are only sizes.
#include <string>

#include "platform/render/IRenderer.h"

namespace simmer {

class NullRenderer : public IRenderer {
public:
    static constexpr float GlyphWidthPerSize = 0.55f;
    static constexpr float LineHeightPerSize = 1.2f;
    static constexpr int EmojiWidth = 136;
    static constexpr int EmojiHeight = 128;

    explicit NullRenderer(Vec2 outputSize = {1080.0f, 1920.0f}) : _outputSize(outputSize) {}

    Vec2 OutputSize() const override { return _outputSize; }
    void SetOutputSize(Vec2 size) { _outputSize = size; }
    void BeginFrame(Color clear) override;
    void EndFrame() override { ++_framesEnded; }

    TexturePtr CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) override;
    // Reads only the PNG header for the size; null and a log line for a missing or foreign file.
    TexturePtr LoadImage(const std::string& path) override;
    TexturePtr Emoji(std::string_view utf8) override;
    TexturePtr Text(std::string_view utf8, FontFace face, int pixelSize) override;
    Vec2 MeasureText(std::string_view utf8, FontFace face, int pixelSize) override;
    float LineHeight(FontFace face, int pixelSize) override;

    void DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv = {0, 0, 1, 1}) override;
    void FillQuad(const Quad& corners, Color color) override;
    void DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr& texture) override;
    void SetClip(std::optional<RectF> pixels) override { _clip = pixels; }

    // Nothing is drawn, so there is nothing to save or read: false, and an empty frame.
    bool SaveScreenshot(const std::string& path) override;
    std::vector<std::uint32_t> ReadPixels(int& width, int& height) override;

    // Draw calls since the last BeginFrame (tests check that something was or was not drawn).
    int DrawCalls() const { return _drawCalls; }
    int FramesEnded() const { return _framesEnded; }
    const std::optional<RectF>& Clip() const { return _clip; }

private:
    Vec2 _outputSize;
    int _drawCalls = 0;
    int _framesEnded = 0;
    std::optional<RectF> _clip;
};

}  // namespace simmer
