/*
 * Gives a dock slot its place, its anchor and its drawing order, and starts the moves that bring a
 * tile onto that anchor. Build comes first, since the moves read the anchor it creates; Init then
 * sets the position and the order that the next arriving tile takes. A tile arrives through Assign
 * or AssingFast, which store the shared case, mark it moving and start a tween; the tween's end
 * calls back into the case, which tells the dock. ChangePosition moves the slot itself and carries
 * along a tile that is already at rest.
 */
#include "puzzle/dock/SlotBehavior.h"

#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/tiles/ISlotable.h"

namespace simmer {

namespace {
constexpr float MoveSlotSeconds = 0.1f;
constexpr float OutlineSeconds = 0.15f;
}  // namespace

void SlotBehavior::Build(GameObject* visuals, SpriteRenderer* backImage, SpriteRenderer* outlineImage, Vec3 offset) {
    _visuals = visuals;
    _backImage = backImage;
    _outlineImage = outlineImage;
    _offset = offset;
    // The anchor is made once as a child of the slot, so building again only moves it to the new
    // offset.
    if (_anchor == nullptr) {
        _anchor = GetScene().CreateGameObject(AnchorName, &GetGameObject());
    }
    _anchor->GetTransform().SetLocalPosition(offset);
    if (_outlineImage != nullptr) {
        _outlineImage->GetGameObject().SetActive(false);
    }
}

void SlotBehavior::Init(int index, Vec3 position, Vec3 scale) {
    GetTransform().SetLocalPosition(position);
    if (_visuals != nullptr) {
        // The smaller side keeps the picture square within an uneven slot: a scale of 1.0 by 0.8
        // gives 0.8.
        _visuals->GetTransform().SetLocalScale(std::min(scale.x, scale.y));
    }
    _scale = GetTransform().LocalScale();
    _rotation = GetTransform().LocalRotation();
    // Steps of five leave room between neighbours: slot 0 gets 10, slot 1 gets 15, slot 6 gets 40.
    // Assign puts a trail at one below its slot's order, still above the slot before.
    _spriteSortOrder = 5 * index + 10;
}

Vec3 SlotBehavior::Position() const {
    return GetTransform().Position();
}

void SlotBehavior::Assign(std::shared_ptr<SlotCase> slotCase, bool instant, Vec3 slotSize) {
    _slotCase = std::move(slotCase);
    SlotCase& c = *_slotCase;
    c.IsMoving = true;
    c.MoveType = DockMoveType::Submit;
    // The old move must stop before a new one starts, or both would drive the same transform.
    c.StopMoves();
    const int order = _spriteSortOrder;
    // The callbacks hold the case by shared pointer, so it outlives the slot's own reference if
    // the slot is emptied or destroyed before the move ends.
    std::shared_ptr<SlotCase> keep = _slotCase;
    if (instant) {
        Transform& root = c.Behavior->GetTransform();
        root.SetPosition(_anchor->GetTransform().Position());
        root.SetLocalScale(1.0f);
        root.SetLocalRotation(0.0f);
        c.Behavior->VisualsTransform().SetLocalScale(std::min(slotSize.x, slotSize.y));
        c.Behavior->SetSortingOrder(order);
        MoveCase move;
        // The tile is in place already, but its landing is reported on the next frame, so the dock
        // is not called back from inside Assign. If the case's moves are stopped before then, the
        // report is dropped.
        move.Add(Services().tweens->NextFrame([keep, order, move] {
            if (!move.IsStopped()) {
                move.Stop();
                keep->OnMoveEnded(order);
            }
        }));
        c.elementMoveCases = move;
        return;
    }
    c.SetTrailOrder(order - 1);
    auto onFinish = [keep, order] { keep->OnMoveEnded(order); };
    const Vec3 scale{slotSize.x, slotSize.y, 0.0f};
    // A temporary slot may go before the tile lands, so the tile flies to where its anchor is now.
    c.elementMoveCases = _isTemp ? c.Behavior->SubmitMove(_anchor->GetTransform().Position(), scale, onFinish)
                                 : c.Behavior->SubmitMove(_anchor->GetTransform(), scale, onFinish);
}

void SlotBehavior::AssingFast(std::shared_ptr<SlotCase> slotCase) {
    _slotCase = std::move(slotCase);
    SlotCase& c = *_slotCase;
    // A slide takes the new slot's order at the start, whereas a flight takes it on landing;
    // OnShiftEnded therefore sets none.
    c.Behavior->SetSortingOrder(_spriteSortOrder);
    c.IsMoving = true;
    c.MoveType = DockMoveType::Shift;
    c.StopMoves();
    std::shared_ptr<SlotCase> keep = _slotCase;
    c.elementMoveCases = c.Behavior->DockShuffleMove(_anchor->GetTransform(), [keep] { keep->OnShiftEnded(); });
}

void SlotBehavior::ChangePosition(Vec3 localPosition) {
    _stick.Stop();
    Transform& t = GetTransform();
    const Vec3 from = t.LocalPosition();
    const ObjectRef self = GetGameObject().GetRef();
    // Only a resting tile is pulled to the anchor; a moving one is left to its own tween. The
    // object reference is tested first, because the slot may be destroyed while the tween is still
    // held elsewhere.
    auto hold = [this, self] {
        if (self && _slotCase && !_slotCase->IsMoving) {
            _slotCase->Behavior->GetTransform().SetPosition(_anchor->GetTransform().Position());
        }
    };
    _stick = Services().tweens->Float(0.0f, 1.0f, MoveSlotSeconds, [self, &t, from, localPosition, hold](float k) {
        if (self) {
            t.SetLocalPosition(Vec3::Lerp(from, localPosition, k));
            hold();
        }
    });
    _stick.OnComplete(hold);
    GetGameObject().LinkedTweens().Add(_stick);
}

void SlotBehavior::RestoreColor(Color color) {
    _colorCase.Stop();
    if (_backImage != nullptr) {
        _backImage->SetColor(color);
    }
    if (_outlineImage == nullptr) {
        return;
    }
    // The outline starts at full scale each time, since a stopped shrink may have left it smaller,
    // then shrinks to nothing and is switched off.
    GameObject& outline = _outlineImage->GetGameObject();
    outline.SetActive(true);
    outline.GetTransform().SetLocalScale(1.0f);
    const ObjectRef ref = outline.GetRef();
    _colorCase = DoScale(outline.GetTransform(), 0.0f, OutlineSeconds).OnComplete([ref] {
        if (GameObject* o = ref.Get()) {
            o->SetActive(false);
        }
    });
}

void SlotBehavior::ClearColor() {
    _colorCase.Stop();
    if (_backImage != nullptr) {
        _backImage->SetColor(Color::White());
    }
    if (_outlineImage != nullptr) {
        _outlineImage->GetGameObject().SetActive(false);
    }
}

void SlotBehavior::Clear() {
    ClearColor();
    if (_slotCase) {
        // The case is taken out first, so the slot already reads as unoccupied while the tile is
        // being cleared, and the local pointer keeps the case alive through the call.
        std::shared_ptr<SlotCase> c = std::move(_slotCase);
        _slotCase.reset();
        c->Clear(true);
    }
}

void SlotBehavior::OnDestroy() {
    _stick.Stop();
    _colorCase.Stop();
}

}  // namespace simmer
