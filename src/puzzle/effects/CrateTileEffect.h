#pragma once
// A wooden crate over the tile: it cannot be picked until the crate breaks. An uncovered crate
// breaks at the next pick of any tile; a covered one only once fewer than three board tiles are
// uncovered, so crates never leave a level without a move.
#include <memory>
#include <string>

#include "platform/render/IRenderer.h"
#include "puzzle/effects/EffectSupport.h"
#include "puzzle/tiles/TileEffect.h"

namespace simmer {

class SpriteRenderer;

class CrateTileEffect final : public TileEffect {
public:
    static constexpr const char* CrackSound = "crateCrackSound";

    std::string crateTileSpriteName = "drawn:crate";
    std::string crateParticleName;

    std::shared_ptr<TileEffect> Clone() const override;
    void Initialise() override;
    void OnCreated(TileBehavior& tile) override;
    void OnDisabled(TileBehavior& tile) override;
    void Clear() override;
    void OnAnyTileSubmitted() override;
    bool IsClickAllowed() override { return false; }
    void GiveWay() override { Break(); }

private:
    TexturePtr _crateTileSprite;
    int _crateParticle = -1;
    std::shared_ptr<SoundThrottle> _sound = std::make_shared<SoundThrottle>(CrackSound, 0.5f, 0.3f);
    TexturePtr _storedSprite;
    Vec2 _storedSize;
    SpriteRenderer* _tileSpriteRenderer = nullptr;
    SpriteRenderer* _iconSpriteRenderer = nullptr;

    void Restore();
    void Break();
};

}  // namespace simmer
