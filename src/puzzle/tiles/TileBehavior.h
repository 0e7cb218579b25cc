#pragma once
// The visible, pickable tile: its kind's picture on a tile background, the collider the tap ray
// hits, the covered look, a drawing order that follows its grid position, its flights into and
// along the dock, the vanish of a match and the slot for one tile effect.
//
// Object tree: root (this, BoxCollider) -> "Visuals" (background sprite) -> "Icon" (icon sprite).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandlers.h"
#include "puzzle/board/IBoardTile.h"
#include "puzzle/data/ElementPosition.h"
#include "puzzle/tiles/IClickableObject.h"
#include "puzzle/tiles/ISlotable.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class BoxCollider;
class GameObject;
class SpriteRenderer;
class TileData;
class TileEffect;
class TileFactory;
class ITileHost;

class TileBehavior final : public Component,
                           public IBoardTile,
                           public IClickableObject,
                           public ISlotable,
                           public IPointerClickHandler {
public:
    static constexpr float CoveredBrightness = 0.7f;
    static constexpr float ColorFadeSeconds = 0.25f;

    // Wiring done once by the factory that builds the object.
    void Bind(TileFactory& factory, SpriteRenderer& background, SpriteRenderer& icon, GameObject& visuals,
              BoxCollider& collider);

    // ---- identity and place ----
    virtual void Initialise(const TileData& tileData, const ElementPosition& elementPosition);
    // Stores the position and takes the drawing order of that cell.
    void SetPosition(const ElementPosition& elementPosition);
    // Visuals scaled uniformly to the smaller side; the collider takes the full size.
    void SetScale(Vec2 scale);

    // ---- look ----
    // Uncovered (true) or covered; ignored while blocked.
    void SetState(bool state, bool withAnimation) override;
    void SetColor(Color color, bool withAnimation);

    // ---- picking ----
    void MarkAsSubmitted();
    void ResetSubmitState() { _isSubmitted = false; }
    void SetBlockState(bool state) { _isBlocked = state; }
    bool IsShuffleAllowed() const;
    // A tap would take this board tile while the dock has room: not picked, not frozen, uncovered
    // by its last look, and its effect allows it. The tap, the level's stuck check and the bots
    // all go by this.
    bool IsPickable() const;
    void OnObjectClicked() override;
    // The refusal shake (0.08 s, strength 0.05).
    void Shake();

    // ---- effect ----
    void ApplyEffect(std::shared_ptr<TileEffect> effect);
    void DisableEffect();

    // ---- ISlotable ----
    void Clear() override;
    MoveCase SubmitMove(Transform& target, Vec3 scale, std::function<void()> onFinish) override;
    MoveCase SubmitMove(Vec3 point, Vec3 scale, std::function<void()> onFinish) override;
    MoveCase DockShuffleMove(Transform& target, std::function<void()> onFinish) override;
    void SetSortingOrder(int order) override;
    bool IsSameType(const ISlotable* other) const override;
    void MatchAnimation(float delay) override;
    int UniqueElementID() const override;
    Transform& GetTransform() const override { return Component::GetTransform(); }
    Transform& VisualsTransform() const override;

    // ---- read accessors ----
    SpriteRenderer* IconSpriteRenderer() const { return _iconSpriteRenderer; }
    SpriteRenderer* BackgroundSpriteRenderer() const { return _backgroundSpriteRenderer; }
    BoxCollider* Collider() const { return _boxCollider; }
    bool IsClickable() const { return _isClickable; }
    int LayerID() const { return _elementPosition.layerId; }
    const ElementPosition& GetElementPosition() const override { return _elementPosition; }
    operator const ElementPosition&() const { return _elementPosition; }
    bool IsSubmitted() const { return _isSubmitted; }
    bool IsBlocked() const { return _isBlocked; }
    const TileData* GetTileData() const override { return _tileData; }
    TileEffect* Effect() const { return _effect.get(); }
    int SortingOrder() const { return _sortingOrder; }
    // True while a flight, slide or vanish is running.
    bool IsAnimating() const;

    void SetHost(ITileHost* host) { _host = host; }

protected:
    // The tap path: WorldInput delivers the press, the tap gate decides.
    void OnPointerClick(Vec2 worldPosition) override;

private:
    SpriteRenderer* _iconSpriteRenderer = nullptr;
    SpriteRenderer* _backgroundSpriteRenderer = nullptr;
    GameObject* _visuals = nullptr;
    BoxCollider* _boxCollider = nullptr;
    bool _isClickable = true;
    ElementPosition _elementPosition;
    bool _isSubmitted = false;
    bool _isBlocked = false;
    const TileData* _tileData = nullptr;
    TweenHandle _shakeTweenCase;
    std::shared_ptr<TileEffect> _effect;
    TweenHandle _backgroundColorTweenCase;
    TweenHandle _iconColorTweenCase;

    TileFactory* _factory = nullptr;
    ITileHost* _host = nullptr;
    MoveCase _move = MoveCase::Stopped();
    TweenHandle _uprightTween;
    TweenHandle _matchTween;
    TweenHandle _matchParticle;
    int _sortingOrder = 0;

    MoveCase Flight(std::function<Vec3()> target, Vec3 scale, std::function<void()> onFinish);
    void StopAllTweens();
};

}  // namespace simmer
