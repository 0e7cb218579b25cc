#pragma once
// A texture of an SdlRenderer. It may outlive its renderer (a label kept by a screen after the
// window closed): SDL frees a renderer's textures with it, so this one then only forgets its handle.
#include <memory>

#include "platform/render/IRenderer.h"

struct SDL_Texture;

namespace simmer {

class SdlTexture final : public Texture {
public:
    // Takes ownership of `handle`; `owner` expires when the renderer that made it is destroyed.
    // `opaque`: every pixel has full alpha, so a draw untinted in alpha hides what is below.
    SdlTexture(SDL_Texture* handle, int width, int height, std::weak_ptr<const int> owner, bool opaque = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool Opaque() const { return _opaque; }
    // The SDL handle when the texture belongs to the renderer holding `owner`; null otherwise.
    SDL_Texture* HandleFor(const std::shared_ptr<const int>& owner) const;

private:
    SDL_Texture* _handle;
    int _width;
    int _height;
    bool _opaque;
    std::weak_ptr<const int> _owner;
};

}  // namespace simmer
