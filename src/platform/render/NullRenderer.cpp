/*
 * Meets the renderer interface by keeping sizes and counts alone. Textures carry only a width and
 * height, text is measured by arithmetic on its code point count, and draw calls raise _drawCalls,
 * which BeginFrame() sets back to zero. The count therefore stays readable after EndFrame() until
 * the next frame begins.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "platform/render/Utf8.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

class SizeOnlyTexture final : public Texture {
public:
    SizeOnlyTexture(int width, int height) : _width(width), _height(height) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width;
    int _height;
};

// Widening each byte before the shift keeps a high first byte from overflowing a signed int. The
// bytes 0, 0, 4, 0x38 give 4 * 256 + 56 = 1080.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

void NullRenderer::BeginFrame(Color) {
    _drawCalls = 0;
    _clip.reset();
}

TexturePtr NullRenderer::CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) {
    // The cast makes the product a size_t, so large sizes do not overflow int. The pixels are
    // checked for their count and then dropped.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("[Renderer]: texture of " + std::to_string(width) + " x " + std::to_string(height) + " given " +
                   std::to_string(rgba.size()) + " pixels");
        return nullptr;
    }
    return std::make_shared<SizeOnlyTexture>(width, height);
}

TexturePtr NullRenderer::LoadImage(const std::string& path) {
    // Signature (8 bytes), IHDR length and type (8), then width and height (4 each).
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(signature.begin(), signature.end(), header.begin())) {
        Log::Error("[Renderer]: image " + path + " could not be read: not a PNG file");
        return nullptr;
    }
    const std::uint32_t width = BigEndian32(&header[16]);
    const std::uint32_t height = BigEndian32(&header[20]);
    // The limit of 65536 a side, itself allowed, also keeps both values well within int for the
    // casts below.
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) {
        Log::Error("[Renderer]: image " + path + " could not be read: bad PNG size");
        return nullptr;
    }
    return std::make_shared<SizeOnlyTexture>(static_cast<int>(width), static_cast<int>(height));
}

TexturePtr NullRenderer::Emoji(std::string_view utf8) {
    if (utf8.empty()) {
        return nullptr;
    }
    return std::make_shared<SizeOnlyTexture>(EmojiWidth, EmojiHeight);
}

TexturePtr NullRenderer::Text(std::string_view utf8, FontFace face, int pixelSize) {
    if (utf8.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const Vec2 size = MeasureText(utf8, face, pixelSize);
    // Rounded up so that the texture is not narrower than the measured text: three code points at
    // size 10 measure 16.5 and give 17.
    return std::make_shared<SizeOnlyTexture>(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
}

Vec2 NullRenderer::MeasureText(std::string_view utf8, FontFace face, int pixelSize) {
    if (pixelSize <= 0) {
        return {};
    }
    const float size = static_cast<float>(pixelSize);
    // Height does not depend on the text, so an empty string still measures one line high.
    return {GlyphWidthPerSize * size * static_cast<float>(CountCodePoints(utf8)), LineHeight(face, pixelSize)};
}

float NullRenderer::LineHeight(FontFace, int pixelSize) {
    return pixelSize > 0 ? LineHeightPerSize * static_cast<float>(pixelSize) : 0.0f;
}

void NullRenderer::DrawTexture(const TexturePtr& texture, const Quad&, Color, RectF) {
    if (texture) {
        ++_drawCalls;
    }
}

void NullRenderer::FillQuad(const Quad&, Color) {
    ++_drawCalls;
}

void NullRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const TexturePtr&) {
    // Counts the call, not the triangles: six vertices add one, and fewer than three add nothing.
    if (vertices.size() >= 3) {
        ++_drawCalls;
    }
}

bool NullRenderer::SaveScreenshot(const std::string&) {
    return false;
}

std::vector<std::uint32_t> NullRenderer::ReadPixels(int& width, int& height) {
    // Zero sizes match the empty pixel list, so a caller looping over them reads nothing.
    width = height = 0;
    return {};
}

}  // namespace simmer
