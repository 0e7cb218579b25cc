/*
 * Frees or hands out an SDL texture handle only while its renderer's lifetime token lives, and
 * keeps the rows' visible spans once computed.
 */
#include "platform/render/SdlTexture.h"

#include <SDL.h>

namespace simmer {

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::weak_ptr<const int> owner, PixelRect solid)
    : _handle(handle), _width(width), _height(height), _solid(solid), _owner(std::move(owner)) {}

SdlTexture::~SdlTexture() {
    if (_handle && !_owner.expired()) {
        SDL_DestroyTexture(_handle);
    }
}

SDL_Texture* SdlTexture::HandleFor(const std::shared_ptr<const int>& owner) const {
    const auto mine = _owner.lock();
    // Without the test of `mine`, an expired owner would equal a null `owner` and a dead handle
    // would get out.
    return mine && mine == owner ? _handle : nullptr;
}

const std::uint32_t* SdlTexture::VisibleSpans(const soft::ConstPlane& pixels) const {
    if (_spans.empty()) {
        _spans = soft::VisibleSpans(pixels);
    }
    // Empty only for a picture of no rows.
    return _spans.empty() ? nullptr : _spans.data();
}

}  // namespace simmer
