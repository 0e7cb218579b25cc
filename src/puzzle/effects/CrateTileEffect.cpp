/*
 * Covers a tile by swapping its background picture for a crate and hiding its icon, until
 * OnDisabled or Clear puts both back. Initialise looks up the picture and the particle, and Clone
 * hands the results on, so a copy needs no lookup of its own. Once OnCreated has run, a tile
 * submitted anywhere can lead to Break, which ends the effect through DisableEffect.
 */
#include "puzzle/effects/CrateTileEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/effects/EffectPictures.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

// The copies share one sound throttle. The renderers and the stored picture are left out, because
// OnCreated fills them for each tile.
std::shared_ptr<TileEffect> CrateTileEffect::Clone() const {
    auto copy = std::make_shared<CrateTileEffect>();
    copy->effectType = effectType;
    copy->crateTileSpriteName = crateTileSpriteName;
    copy->crateParticleName = crateParticleName;
    copy->_crateTileSprite = _crateTileSprite;
    copy->_crateParticle = _crateParticle;
    copy->_sound = _sound;
    return copy;
}

void CrateTileEffect::Initialise() {
    _crateTileSprite = EffectPictures::Get(crateTileSpriteName);
    _crateParticle = EffectSupport::FindParticle(crateParticleName);
}

void CrateTileEffect::OnCreated(TileBehavior& tile) {
    _tileSpriteRenderer = tile.BackgroundSpriteRenderer();
    _iconSpriteRenderer = tile.IconSpriteRenderer();
    if (_iconSpriteRenderer != nullptr) {
        _iconSpriteRenderer->GetGameObject().SetActive(false);
    }
    // Picture and size are read before the crate goes on, as Restore has no other source for them.
    if (_tileSpriteRenderer != nullptr) {
        _storedSprite = _tileSpriteRenderer->GetTexture();
        _storedSize = _tileSpriteRenderer->Size();
        _tileSpriteRenderer->SetTexture(_crateTileSprite);
    }
}

// Dropping each pointer after use makes a second call do nothing, so OnDisabled and Clear can both
// run in either order.
void CrateTileEffect::Restore() {
    if (_iconSpriteRenderer != nullptr) {
        _iconSpriteRenderer->GetGameObject().SetActive(true);
        _iconSpriteRenderer = nullptr;
    }
    if (_tileSpriteRenderer != nullptr) {
        _tileSpriteRenderer->SetTexture(_storedSprite);
        _tileSpriteRenderer->SetSize(_storedSize);
        _tileSpriteRenderer = nullptr;
    }
}

void CrateTileEffect::OnDisabled(TileBehavior& /*tile*/) {
    Restore();
}

void CrateTileEffect::Clear() {
    Restore();
}

void CrateTileEffect::OnAnyTileSubmitted() {
    LevelController* level = EffectSupport::Level();
    if (linkedTile == nullptr || level == nullptr) {
        return;
    }
    // The crate holds only if its tile is covered and the level still counts as completable;
    // failing either, it breaks.
    if (!linkedTile->IsClickable() && level->IsLevelCompletable()) {
        return;
    }
    Break();
}

void CrateTileEffect::Break() {
    if (linkedTile == nullptr) {
        return;
    }
    // The tile holds the only reference; keep this copy alive until the break is over.
    const std::shared_ptr<TileEffect> self = shared_from_this();
    EffectSupport::PlayParticle(_crateParticle, crateParticleName, EffectSupport::IconPosition(*linkedTile));
    DisableEffect();
    _sound->Play();
}

}  // namespace simmer
