#pragma once
// A block of ice over the tile. While the tile is uncovered, every pick of another tile cracks it
// one stage further; after the last stage picture it melts and the tile can be picked. A covered
// ice block melts at once when fewer than three board tiles are uncovered, so ice never leaves a
// level without a move.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/IRenderer.h"
#include "puzzle/effects/EffectSupport.h"
#include "puzzle/tiles/TileEffect.h"

namespace simmer {

class GameObject;
class SpriteRenderer;

class IceTileEffect final : public TileEffect {
public:
    static constexpr const char* CrackSound = "iceCrackSound";

    std::vector<std::string> stageSpriteNames{"drawn:ice0", "drawn:ice1", "drawn:ice2"};
    std::string hitParticleName;

    std::shared_ptr<TileEffect> Clone() const override;
    void Initialise() override;
    void OnCreated(TileBehavior& tile) override;
    void OnDisabled(TileBehavior& tile) override;
    void Clear() override;
    void OnStateChanged(bool state) override;
    void OnAnyTileSubmitted() override;
    void OnSortingOrderChanged(int order) override;
    bool IsClickAllowed() override { return false; }
    void GiveWay() override;
    void DestroyObject() override;

    int Stage() const { return stage; }
    const std::vector<TexturePtr>& StageSprites() const { return _stageSprites; }
    SpriteRenderer* IceSpriteRenderer() const { return _iceSpriteRenderer; }

private:
    std::vector<TexturePtr> _stageSprites;
    int _hitParticle = -1;
    std::shared_ptr<SoundThrottle> _sound = std::make_shared<SoundThrottle>(CrackSound, 0.5f, 0.3f);
    SpriteRenderer* _iceSpriteRenderer = nullptr;
    SpriteRenderer* _iconSpriteRenderer = nullptr;
    GameObject* _object = nullptr;
    int stage = 0;

    void Hit();
};

}  // namespace simmer
