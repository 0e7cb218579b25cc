#pragma once
// Helpers for looking at what an offscreen renderer drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/SdlRenderer.h"

namespace simmer::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    static Rgba From(std::uint32_t p) {
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    bool Near(const Rgba& o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
               std::abs(a - o.a) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// One read-back frame.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Frame Read(IRenderer& renderer) {
        Frame f;
        f.pixels = renderer.ReadPixels(f.width, f.height);
        return f;
    }
    Rgba At(int x, int y) const { return Rgba::From(pixels.at(static_cast<std::size_t>(y) * width + x)); }
};

inline std::unique_ptr<SdlRenderer> MakeOffscreen(int width = 200, int height = 200, RendererOptions options = {}) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(width, height, error, options);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

// A fresh folder under the build tree, removed with the object. The process id keeps tests that
// ctest runs side by side out of each other's folders.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : _path(std::filesystem::path(SIMMER_TEST_BINARY_DIR) / "test-tmp" / "render" /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace simmer::test
