#pragma once
// White particle pictures (soft circle, five-pointed star, spark streak, square), generated once
// per renderer and tinted when drawn. Emoji particles come from the renderer's emoji cache instead.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/IRenderer.h"
#include "utilities/Particles.h"

namespace simmer {

class ParticleSprites {
public:
    static constexpr int TextureSize = 64;

    // RGBA8888 (0xRRGGBBAA) white pixels whose alpha is the shape; empty for Emoji.
    static std::vector<std::uint32_t> Pixels(ParticleShape shape, int size = TextureSize);

    // The shape's texture made by `renderer` (null for Emoji); made again if the renderer changes.
    const TexturePtr& Get(ParticleShape shape, IRenderer& renderer);

private:
    static constexpr std::size_t ShapeCount = 4;
    IRenderer* _renderer = nullptr;
    std::array<TexturePtr, ShapeCount> _textures;
};

}  // namespace simmer
