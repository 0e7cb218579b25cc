#pragma once
// Ties two neighbouring tiles of one layer together with a rope: both must be uncovered before
// either can be picked, and picking one picks the other one frame later. A link cannot be
// shuffled. Both tiles share the one effect copy.
#include <memory>
#include <string>

#include "platform/render/IRenderer.h"
#include "puzzle/tiles/TileEffect.h"
#include "utilities/Math.h"

namespace simmer {

class GameObject;
class SpriteRenderer;

class LinkedTileEffect final : public TileEffect {
public:
    static constexpr const char* RubberSound = "rubberSound";
    static constexpr float AppearSeconds = 0.3f;

    std::string linkSpriteName = "drawn:link";
    std::string pickUpParticleName;
    // The registered id of the pick-up particle, -1 when none.
    int particleHash = -1;

    // The picture's turn for a partner at (dx, dy) from the first tile in world space: -90 x k
    // degrees, k = atan2(dy, dx) / 90 degrees rounded half to even.
    static float LinkRotation(Vec2 delta);

    std::shared_ptr<TileEffect> Clone() const override;
    void Initialise() override;
    void OnCreated(TileBehavior& tile) override;
    void OnDisabled(TileBehavior& tile) override;
    void Clear() override {}
    bool BeforeTileSubmitted() override;
    void OnTileSubmitted() override;
    void OnSortingOrderChanged(int order) override;
    bool IsClickAllowed() override;
    bool IsShuffleAllowed() override { return false; }
    void DestroyObject() override;

    TileBehavior* FirstTile() const { return _firstTile; }
    TileBehavior* SecondLinkedTile() const { return secondLinkedTile; }
    SpriteRenderer* LinkSpriteRenderer() const { return _linkSpriteRenderer; }

private:
    TexturePtr _linkSprite;
    TileBehavior* _firstTile = nullptr;
    TileBehavior* secondLinkedTile = nullptr;
    SpriteRenderer* _linkSpriteRenderer = nullptr;
    GameObject* _object = nullptr;
    bool _removing = false;

    void MakePicture();
    TileBehavior* Other(const TileBehavior* tile) const;
};

}  // namespace simmer
