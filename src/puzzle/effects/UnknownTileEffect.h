#pragma once
// Hides the tile's picture behind a question mark until the tile is picked; picking is allowed as
// for a plain tile, and the kind shows as the tile flies into the dock.
#include <string>

#include "platform/render/IRenderer.h"
#include "puzzle/tiles/TileEffect.h"

namespace simmer {

class SpriteRenderer;

class UnknownTileEffect final : public TileEffect {
public:
    std::string unknownSpriteName = "❓";

    std::shared_ptr<TileEffect> Clone() const override;
    void Initialise() override;
    void OnCreated(TileBehavior& tile) override;
    void OnDisabled(TileBehavior& tile) override;
    void Clear() override;
    void OnTileSubmitted() override;

    const TexturePtr& UnknownSprite() const { return _unknownSprite; }

private:
    TexturePtr _unknownSprite;
    TexturePtr _storedSprite;
    SpriteRenderer* _spriteRenderer = nullptr;

    void Restore();
};

}  // namespace simmer
