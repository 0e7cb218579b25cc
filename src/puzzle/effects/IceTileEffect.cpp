/*
 * Lays an ice picture over a tile and wears it down as tiles are submitted. OnCreated builds the
 * overlay at stage 0, and OnAnyTileSubmitted either moves it to the next picture or ends the
 * effect through DisableEffect. The overlay is an object of its own, so its drawing order and
 * brightness have to follow the tile through the two change hooks, and it lasts until Clear or
 * DestroyObject removes it.
 */
#include "puzzle/effects/IceTileEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/effects/EffectPictures.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

std::shared_ptr<TileEffect> IceTileEffect::Clone() const {
    auto copy = std::make_shared<IceTileEffect>();
    copy->effectType = effectType;
    copy->stageSpriteNames = stageSpriteNames;
    copy->hitParticleName = hitParticleName;
    copy->_stageSprites = _stageSprites;
    copy->_hitParticle = _hitParticle;
    copy->_sound = _sound;
    return copy;
}

// Clearing first keeps a repeated call from appending the pictures twice, which would double the
// number of hits needed.
void IceTileEffect::Initialise() {
    _stageSprites.clear();
    for (const std::string& name : stageSpriteNames) {
        _stageSprites.push_back(EffectPictures::Get(name));
    }
    _hitParticle = EffectSupport::FindParticle(hitParticleName);
}

void IceTileEffect::OnCreated(TileBehavior& tile) {
    _iconSpriteRenderer = tile.IconSpriteRenderer();
    stage = 0;
    const TexturePtr first = _stageSprites.empty() ? nullptr : _stageSprites[0];
    _iceSpriteRenderer = EffectSupport::MakeOverlay(tile, "Ice", first, {1.0f, 1.0f});
    _object = &_iceSpriteRenderer->GetGameObject();
    // A new overlay has not yet heard of the tile's state, so the brightness is set here instead
    // of at the next change.
    OnStateChanged(tile.IsClickable());
}

void IceTileEffect::OnSortingOrderChanged(int /*order*/) {
    if (_iceSpriteRenderer != nullptr && _iconSpriteRenderer != nullptr) {
        // One above the icon, so the ice is drawn over it.
        _iceSpriteRenderer->SetSortingOrder(_iconSpriteRenderer->SortingOrder() + 1);
    }
}

void IceTileEffect::OnStateChanged(bool state) {
    // The ice dims with the tile under it, so a covered block reads as covered.
    if (_iceSpriteRenderer != nullptr) {
        const float v = state ? 1.0f : TileBehavior::CoveredBrightness;
        _iceSpriteRenderer->SetColor(Color{v, v, v, 1.0f});
    }
}

// Uses linkedTile unchecked: callers test it first and call this before DisableEffect.
void IceTileEffect::Hit() {
    EffectSupport::PlayParticle(_hitParticle, hitParticleName, EffectSupport::IconPosition(*linkedTile));
    linkedTile->Shake();
}

void IceTileEffect::OnAnyTileSubmitted() {
    LevelController* level = EffectSupport::Level();
    if (linkedTile == nullptr || level == nullptr) {
        return;
    }
    const std::shared_ptr<TileEffect> self = shared_from_this();
    // A covered block skips the remaining stages, but only when the level no longer counts as
    // completable.
    if (!linkedTile->IsClickable()) {
        if (level->IsLevelCompletable()) {
            return;
        }
        Hit();
        DisableEffect();
        return;
    }
    stage += 1;
    Hit();
    // With three pictures, the first two picks show pictures 1 and 2 with a crack sound; the third
    // brings stage to 3, past the last picture, and ends the effect.
    if (stage < static_cast<int>(_stageSprites.size())) {
        _iceSpriteRenderer->SetTexture(_stageSprites[static_cast<std::size_t>(stage)]);
        _sound->Play();
    } else {
        DisableEffect();
    }
}

// Ends the ice at whatever stage it is, without asking whether the tile is covered.
void IceTileEffect::GiveWay() {
    if (linkedTile == nullptr) {
        return;
    }
    const std::shared_ptr<TileEffect> self = shared_from_this();
    Hit();
    DisableEffect();
}

void IceTileEffect::OnDisabled(TileBehavior& /*tile*/) {
    _iconSpriteRenderer = nullptr;
}

void IceTileEffect::Clear() {
    DestroyObject();
}

// The renderer belongs to the destroyed object, so its pointer goes too; the order and brightness
// hooks then do nothing.
void IceTileEffect::DestroyObject() {
    EffectSupport::DestroyOverlay(_object);
    _iceSpriteRenderer = nullptr;
}

}  // namespace simmer
