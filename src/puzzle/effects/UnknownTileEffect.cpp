/*
 * Swaps the texture on a tile's icon renderer for a placeholder and keeps the real one until the
 * effect ends. Submitting the tile disables the effect, and disabling or clearing it both go
 * through one restore step.
 */
#include "puzzle/effects/UnknownTileEffect.h"

#include "platform/engine/SpriteRenderer.h"
#include "puzzle/effects/EffectPictures.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

std::shared_ptr<TileEffect> UnknownTileEffect::Clone() const {
    auto copy = std::make_shared<UnknownTileEffect>();
    copy->effectType = effectType;
    copy->unknownSpriteName = unknownSpriteName;
    copy->_unknownSprite = _unknownSprite;
    return copy;
}

void UnknownTileEffect::Initialise() {
    _unknownSprite = EffectPictures::Get(unknownSpriteName);
}

void UnknownTileEffect::OnCreated(TileBehavior& tile) {
    _spriteRenderer = tile.IconSpriteRenderer();
    if (_spriteRenderer != nullptr) {
        _storedSprite = _spriteRenderer->GetTexture();
        _spriteRenderer->SetTexture(_unknownSprite);
    }
}

// Dropping the renderer pointer makes a second call do nothing, so a disable followed by a clear
// cannot write the stored picture twice.
void UnknownTileEffect::Restore() {
    if (_spriteRenderer != nullptr) {
        _spriteRenderer->SetTexture(_storedSprite);
        _spriteRenderer = nullptr;
    }
}

void UnknownTileEffect::OnDisabled(TileBehavior& /*tile*/) {
    Restore();
}

void UnknownTileEffect::Clear() {
    Restore();
}

void UnknownTileEffect::OnTileSubmitted() {
    DisableEffect();
}

}  // namespace simmer
