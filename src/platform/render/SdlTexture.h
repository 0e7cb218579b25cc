#pragma once
// A texture of an SdlRenderer. It may outlive its renderer (a label kept by a screen after the
// window closed): SDL frees a renderer's textures with it, so this one then only forgets its handle.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/FrameDamage.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SoftBlit.h"

struct SDL_Texture;

namespace simmer {

class SdlTexture final : public Texture {
public:
    // Takes ownership of `handle`; `owner` expires when the renderer that made it is destroyed.
    // `solid`: a rectangle of texture pixels all of full alpha, where a draw untinted in alpha hides
    // what is below; the texture is opaque when it is the whole texture.
    SdlTexture(SDL_Texture* handle, int width, int height, std::weak_ptr<const int> owner, PixelRect solid = {});
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool Opaque() const { return _solid.x0 <= 0 && _solid.y0 <= 0 && _solid.x1 >= _width && _solid.y1 >= _height; }
    const PixelRect& Solid() const { return _solid; }
    // The SDL handle when the texture belongs to the renderer holding `owner`; null otherwise.
    SDL_Texture* HandleFor(const std::shared_ptr<const int>& owner) const;
    // The rows' spans of texels with any alpha (soft::VisibleSpans), worked out from `pixels`, this
    // texture's own, the first time they are asked for: a texture's pixels never change.
    const std::uint32_t* VisibleSpans(const soft::ConstPlane& pixels) const;

private:
    SDL_Texture* _handle;
    int _width;
    int _height;
    PixelRect _solid;
    std::weak_ptr<const int> _owner;
    mutable std::vector<std::uint32_t> _spans;
};

}  // namespace simmer
