/*
 * Joins two neighbouring tiles through one effect object that both of them hold. OnCreated runs on
 * the first tile, picks a random neighbour and applies the same object to it, then MakePicture
 * draws the link between them. A pick goes through BeforeTileSubmitted, which may change which
 * tile goes first, and OnTileSubmitted, which queues the tile still on the board and takes the
 * link off. OnDisabled undoes both sides together, guarded by a flag because disabling one tile
 * disables the other.
 */
#include "puzzle/effects/LinkedTileEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/effects/EffectPictures.h"
#include "puzzle/effects/EffectSupport.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "utilities/Random.h"

namespace simmer {

namespace {

// Exact halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2, and -1.5 gives -2. Using floor
// keeps the fraction in 0 to 1 for negative values too.
float RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) {
        return floor + 1.0f;
    }
    if (fraction < 0.5f) {
        return floor;
    }
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

}  // namespace

// A partner straight up, (0, 1), gives 90 degrees, k = 1 and a turn of -90. A partner to the left,
// (-1, 0), gives 180 degrees, k = 2 and -180.
float LinkedTileEffect::LinkRotation(Vec2 delta) {
    const float degrees = std::atan2(delta.y, delta.x) * 180.0f / 3.14159265358979f;
    const float k = RoundHalfToEven(degrees / 90.0f);
    return -90.0f * k + 0.0f;  // + 0 turns -0 into 0
}

// The tile pointers are left null on purpose: OnCreated reads a null first tile as a link that has
// not been laid yet.
std::shared_ptr<TileEffect> LinkedTileEffect::Clone() const {
    auto copy = std::make_shared<LinkedTileEffect>();
    copy->effectType = effectType;
    copy->linkSpriteName = linkSpriteName;
    copy->pickUpParticleName = pickUpParticleName;
    copy->particleHash = particleHash;
    copy->_linkSprite = _linkSprite;
    return copy;
}

void LinkedTileEffect::Initialise() {
    _linkSprite = EffectPictures::Get(linkSpriteName);
    particleHash = EffectSupport::FindParticle(pickUpParticleName);
}

// Any tile that is not the first yields the first, so callers must pass one of the pair. The
// result is null when no partner was set.
TileBehavior* LinkedTileEffect::Other(const TileBehavior* tile) const {
    return tile == _firstTile ? secondLinkedTile : _firstTile;
}

void LinkedTileEffect::OnCreated(TileBehavior& tile) {
    if (_firstTile != nullptr) {
        // The partner: it shares this copy and needs nothing more.
        linkedTile = _firstTile;
        return;
    }
    LevelController* level = EffectSupport::Level();
    const std::vector<TileBehavior*> neighbours =
        level != nullptr ? level->GetNeighbourTiles(tile.GetElementPosition()) : std::vector<TileBehavior*>{};
    // Must be set before ApplyEffect below, since that call comes back into OnCreated for the
    // partner and the early return there depends on it.
    _firstTile = &tile;
    // A link needs a partner, so a tile without neighbours gives the effect up at once and plays
    // as a plain one.
    if (neighbours.empty()) {
        tile.DisableEffect();
        return;
    }
    secondLinkedTile =
        neighbours[static_cast<std::size_t>(Services().random->Range(0, static_cast<int>(neighbours.size())))];
    secondLinkedTile->ApplyEffect(shared_from_this());
    if (_firstTile == nullptr || _firstTile->Effect() != this || secondLinkedTile->Effect() != this) {
        return;  // laying it on the partner undid the link (the partner's old link took this tile's)
    }
    MakePicture();
}

// Needs both tiles set. The object hangs under the first tile's visuals but is placed in world
// space, halfway between the icons: icons at x = 0 and x = 1 put it at 0.5.
void LinkedTileEffect::MakePicture() {
    _linkSpriteRenderer =
        EffectSupport::MakeOverlay(*_firstTile, "Link", _linkSprite, EffectPictures::SizeOf(linkSpriteName));
    _object = &_linkSpriteRenderer->GetGameObject();
    Transform& t = _object->GetTransform();
    const Vec3 a = EffectSupport::IconPosition(*_firstTile);
    const Vec3 b = EffectSupport::IconPosition(*secondLinkedTile);
    const Vec3 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, std::min(a.z, b.z)};
    t.SetPosition(middle);
    t.SetLocalRotation(LinkRotation({b.x - a.x, b.y - a.y}));
    // Starts at zero so the tween can grow it; without a tween engine the scale goes straight to
    // 1, or the link would stay invisible.
    t.SetLocalScale(0.0f);
    if (HasServices() && Services().tweens != nullptr) {
        DoScale(t, 1.0f, AppearSeconds).SetEase(Ease::BackOut);
    } else {
        t.SetLocalScale(1.0f);
    }
    OnSortingOrderChanged(0);
}

// The given order is ignored because it belongs to one tile only. The link sits one above the
// higher of the two icons, so orders 4 and 7 give 8.
void LinkedTileEffect::OnSortingOrderChanged(int /*order*/) {
    if (_linkSpriteRenderer == nullptr || _firstTile == nullptr || secondLinkedTile == nullptr) {
        return;
    }
    const SpriteRenderer* a = _firstTile->IconSpriteRenderer();
    const SpriteRenderer* b = secondLinkedTile->IconSpriteRenderer();
    if (a != nullptr && b != nullptr) {
        _linkSpriteRenderer->SetSortingOrder(std::max(a->SortingOrder(), b->SortingOrder()) + 1);
    }
}

bool LinkedTileEffect::IsClickAllowed() {
    return _firstTile != nullptr && secondLinkedTile != nullptr && _firstTile->IsClickable() &&
           secondLinkedTile->IsClickable();
}

bool LinkedTileEffect::BeforeTileSubmitted() {
    LevelController* level = EffectSupport::Level();
    DockBehavior* dock = level != nullptr ? level->Dock() : nullptr;
    if (dock == nullptr || _firstTile == nullptr || secondLinkedTile == nullptr) {
        return true;
    }
    // Whichever of the pair completes a set in the dock goes first.
    const std::shared_ptr<TileEffect> self = shared_from_this();
    // A count of 2 means this tile would be the third of its kind. It is submitted here and false
    // tells the caller to drop the original pick; true lets that pick go on.
    if (dock->CountTiles(*_firstTile) == 2) {
        level->SubmitElement(*_firstTile);
        return false;
    }
    if (dock->CountTiles(*secondLinkedTile) == 2) {
        level->SubmitElement(*secondLinkedTile);
        return false;
    }
    return true;
}

void LinkedTileEffect::OnTileSubmitted() {
    LevelController* level = EffectSupport::Level();
    // Disabling the link below clears both tiles' hold on this object, so this reference keeps it
    // alive to the end of the method.
    const std::shared_ptr<TileEffect> self = shared_from_this();
    for (TileBehavior* tile : {_firstTile, secondLinkedTile}) {
        // The picked tile is already submitted by now, so normally only its partner passes this
        // check.
        if (tile == nullptr || tile->IsSubmitted() || level == nullptr) {
            continue;
        }
        EffectSupport::PlayParticle(particleHash, pickUpParticleName, EffectSupport::IconPosition(*tile));
        const LevelRepresentation* board = level->GetLevelRepresentation();
        const ElementPosition position = tile->GetElementPosition();
        // A next-frame call made during input runs in this frame's tween update; the second hop
        // lands in the next frame.
        TweenEngine* tweens = Services().tweens;
        // The lambdas capture plain values instead of this, because the link is taken off and its
        // tile pointers are nulled before they run.
        tweens->NextFrame([tweens, level, board, tile, position] {
            tweens->NextFrame([level, board, tile, position] {
                // Only the same tile of the same level, still waiting on the board.
                if (LevelController::instance != level || level->GetLevelRepresentation() != board ||
                    board == nullptr || !level->IsGameActive() || level->GetTile(position) != tile ||
                    tile->IsSubmitted()) {
                    return;
                }
                level->SubmitElement(*tile);
            });
        });
    }
    // Disabling one side is enough, as OnDisabled passes it on to the partner. The queued pick
    // then finds a tile that is no longer linked.
    if (_firstTile != nullptr) {
        _firstTile->DisableEffect();
    }
    if (level != nullptr) {
        level->PlaySound(RubberSound, 0.5f, 1.0f);
    }
}

void LinkedTileEffect::OnDisabled(TileBehavior& tile) {
    // Disabling the partner below leads back here for the same object; the flag ends that inner
    // call before it can clear the pointers the outer one still uses.
    if (_removing) {
        return;
    }
    _removing = true;
    const std::shared_ptr<TileEffect> self = shared_from_this();
    // The partner may carry another effect by now, and only this link may be taken off it.
    if (TileBehavior* other = Other(&tile); other != nullptr && other->Effect() == this) {
        other->DisableEffect();
    }
    DestroyObject();
    _removing = false;
    _firstTile = nullptr;
    secondLinkedTile = nullptr;
    linkedTile = nullptr;
}

void LinkedTileEffect::DestroyObject() {
    EffectSupport::DestroyOverlay(_object);
    _linkSpriteRenderer = nullptr;
}

}  // namespace simmer
