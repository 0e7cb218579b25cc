/*
 * Carries a tile from its first use on the board, through a tap and the flight to the dock, back
 * to the factory's pool. Bind must come first, because the later methods use the pointers it
 * stores; Initialise then gives the tile a kind and a cell, and Clear undoes the state of that use
 * and returns the tile. A tap goes out through the factory's onClicked gate, and OnObjectClicked
 * asks the host and the effect before the tile is submitted. Movements share one move handle, so
 * starting a new one cancels the old one and its finish callback.
 */
#include "puzzle/tiles/TileBehavior.h"

#include "platform/core/Services.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "platform/render/IRenderer.h"
#include "puzzle/data/TileData.h"
#include "puzzle/tiles/ITileHost.h"
#include "puzzle/tiles/TileEffect.h"
#include "puzzle/tiles/TileFactory.h"
#include "utilities/Random.h"

namespace simmer {

namespace {

constexpr float TiltSeconds = 0.05f;
constexpr float TiltGrowth = 1.4f;
constexpr float FlightSeconds = 0.15f;
constexpr float UprightSeconds = 0.15f;
constexpr float SlideSeconds = 0.15f;
constexpr float VanishSeconds = 0.25f;
constexpr float HighlightAfter = 0.15f;
constexpr float ShakeSeconds = 0.08f;
constexpr float ShakeStrength = 0.05f;

// Compares the squared distance with 1e-10, so colours closer than 0.00001 count as equal. White
// against the covered 0.7 grey gives 3 x 0.09 = 0.27, which differs.
bool Differs(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

void TileBehavior::Bind(TileFactory& factory, SpriteRenderer& background, SpriteRenderer& icon, GameObject& visuals,
                        BoxCollider& collider) {
    _factory = &factory;
    _backgroundSpriteRenderer = &background;
    _iconSpriteRenderer = &icon;
    _visuals = &visuals;
    _boxCollider = &collider;
    // The host is copied here, so a later SetHost on the factory does not reach this tile, while
    // onClicked is looked up again at each tap.
    _host = factory.Host();
}

void TileBehavior::Initialise(const TileData& tileData, const ElementPosition& elementPosition) {
    // Only the address is kept, so the kind must outlive its use here; IsSameType compares these
    // addresses.
    _tileData = &tileData;
    _isBlocked = false;
    if (_iconSpriteRenderer != nullptr && HasServices() && Services().renderer != nullptr) {
        _iconSpriteRenderer->SetTexture(Services().renderer->Emoji(tileData.tileTemplate.icon));
    }
    SetPosition(elementPosition);
}

void TileBehavior::SetPosition(const ElementPosition& elementPosition) {
    _elementPosition = elementPosition;
    // Cell x 3, y 2 on layer 0 gets 3 - 2 - 100 = -99, and the same cell on layer 1 gets -199.
    // Layers stay apart as long as x - y spans less than 100 on the board.
    SetSortingOrder(elementPosition.x - elementPosition.y - 100 * (elementPosition.layerId + 1));
}

void TileBehavior::SetScale(Vec2 scale) {
    const float uniform = std::min(scale.x, scale.y);
    // Scales the visuals and leaves the root alone, because Flight and MatchAnimation animate the
    // root's scale and would overwrite a size stored there.
    VisualsTransform().SetLocalScale(Vec3{uniform, uniform, uniform});
    if (_boxCollider != nullptr) {
        _boxCollider->SetSize(scale);
    }
}

void TileBehavior::SetSortingOrder(int order) {
    _sortingOrder = order;
    // Each order covers three drawing slots, so neighbouring tiles never interleave. Order -99
    // puts the background at -299, the icon at -298 and the effect at -297; order -98 starts at
    // -296.
    const int b = 3 * order;
    if (_iconSpriteRenderer != nullptr) {
        _iconSpriteRenderer->SetSortingOrder(b - 1);
    }
    if (_backgroundSpriteRenderer != nullptr) {
        _backgroundSpriteRenderer->SetSortingOrder(b - 2);
    }
    if (_effect) {
        _effect->OnSortingOrderChanged(b);
    }
}

void TileBehavior::SetState(bool state, bool withAnimation) {
    if (_isBlocked) {
        return;
    }
    // The effect hears about real changes only, and before _isClickable is updated, so during the
    // hook the tile still reports its old state.
    if (state != _isClickable && _effect) {
        _effect->OnStateChanged(state);
    }
    _isClickable = state;
    const float v = state ? 1.0f : CoveredBrightness;
    SetColor(Color{v, v, v, 1.0f}, withAnimation);
}

void TileBehavior::SetColor(Color color, bool withAnimation) {
    // Running fades are stopped before the colours are compared, so they can't overwrite the new
    // colour, and a fade reversed half way starts from the shade now showing.
    _iconColorTweenCase.Stop();
    _backgroundColorTweenCase.Stop();
    if (!withAnimation) {
        _iconSpriteRenderer->SetColor(color);
        _backgroundSpriteRenderer->SetColor(color);
        return;
    }
    // A picture that already shows the colour gets no fade, so repeating a state costs nothing.
    if (Differs(_iconSpriteRenderer->GetColor(), color)) {
        _iconColorTweenCase = DoColor(*_iconSpriteRenderer, color, ColorFadeSeconds);
    }
    if (Differs(_backgroundSpriteRenderer->GetColor(), color)) {
        _backgroundColorTweenCase = DoColor(*_backgroundSpriteRenderer, color, ColorFadeSeconds);
    }
}

void TileBehavior::MarkAsSubmitted() {
    // Set before the host is told, so IsPickable is already false inside OnTileSubmitted.
    _isSubmitted = true;
    if (_host != nullptr) {
        _host->OnTileSubmitted(*this);
    }
}

bool TileBehavior::IsShuffleAllowed() const {
    return _effect ? _effect->IsShuffleAllowed() : true;
}

bool TileBehavior::IsPickable() const {
    return !_isSubmitted && !_isBlocked && _isClickable && (!_effect || _effect->IsClickAllowed());
}

void TileBehavior::OnPointerClick(Vec2 /*worldPosition*/) {
    if (_factory != nullptr && _factory->onClicked) {
        _factory->onClicked(*this);
    }
}

void TileBehavior::OnObjectClicked() {
    // A tile already picked ignores the tap silently; one that is refused below gets the negative
    // feedback and the shake.
    if (_isSubmitted || _host == nullptr) {
        return;
    }
    if (_host->SubmitIsAllowed() && IsPickable()) {
        // A linked tile may pick its partner instead, and then says so by returning false.
        if (!_effect || _effect->BeforeTileSubmitted()) {
            _host->SubmitElement(*this);
        }
        _host->OnTileTapFeedback(true);
    } else {
        _host->OnTileTapFeedback(false);
        Shake();
    }
}

void TileBehavior::Shake() {
    // A shake stopped half way would leave the tile off its cell, so the old one is finished.
    _shakeTweenCase.Complete();
    _shakeTweenCase = DoShake(GetTransform(), ShakeSeconds, ShakeStrength);
}

void TileBehavior::ApplyEffect(std::shared_ptr<TileEffect> effect) {
    DisableEffect();
    _effect = std::move(effect);
    if (_effect) {
        // Set before OnCreated, so the effect can already reach its tile from there.
        _effect->linkedTile = this;
        _effect->OnCreated(*this);
        // OnCreated may drop the effect again (a link without a neighbour).
        if (_effect) {
            _effect->OnSortingOrderChanged(3 * _sortingOrder);
        }
    }
}

void TileBehavior::DisableEffect() {
    if (!_effect) {
        return;
    }
    // Detaching the effect first makes a nested DisableEffect return at once, and the local
    // pointer keeps the object alive until the hooks are done.
    std::shared_ptr<TileEffect> effect = std::move(_effect);
    _effect.reset();
    effect->OnDisabled(*this);
    effect->DestroyObject();
    if (effect->linkedTile == this) {
        effect->linkedTile = nullptr;
    }
}

void TileBehavior::StopAllTweens() {
    _move.Stop();
    _uprightTween.Stop();
    _matchTween.Stop();
    _matchParticle.Stop();
    _iconColorTweenCase.Stop();
    _backgroundColorTweenCase.Stop();
    _shakeTweenCase.Stop();
}

void TileBehavior::Clear() {
    StopAllTweens();
    if (_effect) {
        std::shared_ptr<TileEffect> effect = std::move(_effect);
        _effect.reset();
        effect->Clear();
        effect->DestroyObject();
        effect->linkedTile = nullptr;
    }
    Transform& root = GetTransform();
    // The tweens were stopped wherever they stood, perhaps tilted by a flight or shrunk to zero by
    // a match, so the root is reset before the tile is reused.
    root.SetLocalRotation(0.0f);
    root.SetLocalScale(1.0f);
    _isSubmitted = false;
    _isClickable = true;
    if (_factory != nullptr) {
        _factory->Return(*this);
    }
}

bool TileBehavior::IsAnimating() const {
    return !_move.IsStopped() || _matchTween.IsActive();
}

Transform& TileBehavior::VisualsTransform() const {
    return _visuals->GetTransform();
}

// Tilts and grows the root for 0.05 s, then flies for 0.15 s while scaling down, then calls
// onFinish and straightens up. This relies on copies of a MoveCase sharing one state: stopping
// _move is what the callbacks see through their captured copy.
MoveCase TileBehavior::Flight(std::function<Vec3()> target, Vec3 scale, std::function<void()> onFinish) {
    _move.Stop();
    _uprightTween.Stop();
    // Order 0 lifts the tile over the board, whose orders are negative while x - y stays below
    // 100.
    SetSortingOrder(0);

    Random& random = *Services().random;
    const float u1 = random.Value();
    const float u2 = random.Value();
    // With u1 at 0.5 the tilt is 17.5 or -12.5 degrees, and u2 picks the side.
    const float angle = u2 <= 0.5f ? 15.0f + 5.0f * u1 : -15.0f + 5.0f * u1;

    MoveCase move;
    _move = move;
    Transform& root = GetTransform();
    Transform& visuals = VisualsTransform();
    move.Add(DoLocalRotate(root, angle, TiltSeconds));
    TweenHandle growth = DoScale(root, TiltGrowth, TiltSeconds);
    growth.SetEase(Ease::SineOut).OnComplete([this, move, target, scale, onFinish, &root, &visuals] {
        if (move.IsStopped()) {
            return;
        }
        move.Add(DoScale(visuals, std::min(scale.x, scale.y), FlightSeconds));
        move.Add(DoScale(root, 1.0f, FlightSeconds));
        const Vec3 from = root.Position();
        const ObjectRef self = GetGameObject().GetRef();
        TweenHandle flight = Services().tweens->Float(0.0f, 1.0f, FlightSeconds, [self, from, target, &root](float t) {
            if (self) {
                // The target is asked again at every step, so a moving dock slot is still met
                // exactly at t = 1.
                root.SetPosition(Vec3::Lerp(from, target(), t));
            }
        });
        GetGameObject().LinkedTweens().Add(flight);
        flight.SetEase(Ease::SineOut).OnComplete([this, move, onFinish, &root] {
            if (move.IsStopped()) {
                return;
            }
            // Ended before onFinish runs, so the callback may start a new move. The straightening
            // has its own handle and does not count in IsAnimating.
            move.Stop();
            _uprightTween = DoLocalRotate(root, 0.0f, UprightSeconds).SetEase(_factory->DockRotationEasing());
            if (onFinish) {
                onFinish();
            }
        });
        move.Add(flight);
    });
    move.Add(growth);
    return move;
}

MoveCase TileBehavior::SubmitMove(Transform& target, Vec3 scale, std::function<void()> onFinish) {
    // Follows the anchor while it moves; if the anchor goes, the flight ends where it last was.
    const ObjectRef anchor = target.GetGameObject().GetRef();
    // Seeded now so there is a point to return even if the anchor goes before the first step, and
    // shared so that copies of the closure update the same value.
    auto last = std::make_shared<Vec3>(target.Position());
    Transform* anchorTransform = &target;
    return Flight(
        [anchor, last, anchorTransform] {
            if (anchor && !anchor.Get()->IsDestroyed()) {
                *last = anchorTransform->Position();
            }
            return *last;
        },
        scale, std::move(onFinish));
}

MoveCase TileBehavior::SubmitMove(Vec3 point, Vec3 scale, std::function<void()> onFinish) {
    return Flight([point] { return point; }, scale, std::move(onFinish));
}

MoveCase TileBehavior::DockShuffleMove(Transform& target, std::function<void()> onFinish) {
    _move.Stop();
    MoveCase move;
    _move = move;
    // Read once, so unlike SubmitMove the slide does not follow a target that moves meanwhile.
    const Vec3 to = target.Position();
    TweenHandle slide = DoMove(GetTransform(), to, SlideSeconds);
    slide.SetEase(Ease::SineOut).OnComplete([move, onFinish] {
        if (move.IsStopped()) {
            return;
        }
        move.Stop();
        if (onFinish) {
            onFinish();
        }
    });
    move.Add(slide);
    return move;
}

bool TileBehavior::IsSameType(const ISlotable* other) const {
    const auto* tile = dynamic_cast<const TileBehavior*>(other);
    return tile != nullptr && tile->_tileData == _tileData;
}

// With a delay of 0.1 the tile shrinks from 0.1 s to 0.35 s and the burst plays at 0.25 s, while
// part of the tile still shows.
void TileBehavior::MatchAnimation(float delay) {
    _matchTween.Stop();
    _matchParticle.Stop();
    _matchTween = DoScale(GetTransform(), 0.0f, VanishSeconds).SetDelay(delay).SetEase(_factory->DockEasing());
    const ObjectRef self = GetGameObject().GetRef();
    _matchParticle = Services().tweens->DelayedCall(delay + HighlightAfter, [this, self] {
        ParticlesController* particles = _factory->Particles();
        if (!self || particles == nullptr) {
            return;
        }
        // Nearer to the camera than the tile, so the burst shows over it.
        particles->Play(TileFactory::SlotHighlightParticle, GetTransform().Position() + Vec3{0.0f, 0.0f, -0.2f});
    });
    GetGameObject().LinkedTweens().Add(_matchParticle);
}

int TileBehavior::UniqueElementID() const {
    return _tileData != nullptr ? _tileData->GetHashCode() : 0;
}

}  // namespace simmer
