/*
 * Turns pointer events into handler calls on world objects. A press finds its target by raycast,
 * is remembered under the pointer's id and calls the down handlers. The release looks that press
 * up and calls the up handlers on the object that was pressed, wherever the pointer is by then.
 * Cancel drops the press without calling a handler, and Move does nothing.
 */
#include "platform/engine/WorldInput.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Scene.h"

namespace simmer {

namespace {

// Disabled handlers don't count, so TargetAt climbs past an object whose handlers are all switched
// off.
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = &object.ComponentAt(i);
        if (c->IsActiveAndEnabled() &&
            (dynamic_cast<IPointerClickHandler*>(c) != nullptr || dynamic_cast<IPointerDownHandler*>(c) != nullptr ||
             dynamic_cast<IPointerUpHandler*>(c) != nullptr)) {
            return true;
        }
    }
    return false;
}

// Calls `call` on every active, enabled component of the object implementing Handler. Indexes,
// because a handler may add components; the object may not go away meanwhile (destruction waits
// for the end of the frame).
template <class Handler, class Call>
void Deliver(GameObject& object, Call&& call) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = &object.ComponentAt(i);
        // The active check comes right before the call, so a handler that disables a later
        // component keeps it from being called.
        if (auto* handler = dynamic_cast<Handler*>(c); handler != nullptr && c->IsActiveAndEnabled()) {
            call(*handler);
        }
    }
}

}  // namespace

GameObject* WorldInput::TargetAt(Vec2 pixels) const {
    const RaycastHit hit = Physics::Raycast(_scene, _camera.ScreenToWorld(pixels));
    if (!hit) {
        return nullptr;
    }
    for (GameObject* o = hit.gameObject; o != nullptr; o = o->Parent()) {
        if (HasHandler(*o)) {
            return o;
        }
    }
    // Without a handler on the way up, the hit object itself is the target, so the event still
    // counts as landing on the world.
    return hit.gameObject;
}

bool WorldInput::HandlePointer(const PointerEvent& event) {
    const Vec2 world = _camera.ScreenToWorld(event.position);
    switch (event.phase) {
        case PointerPhase::Down: {
            GameObject* target = TargetAt(event.position);
            // Runs before the null test, so a press on empty space also clears a leftover press of
            // this id. It keeps the list at one entry per pointer.
            ForgetPress(event.id);
            if (target == nullptr) {
                return false;
            }
            // Stored before the handlers run, so a CancelAll from inside one clears this press
            // too.
            _presses.push_back({event.id, target->GetRef()});
            Deliver<IPointerDownHandler>(*target, [world](IPointerDownHandler& h) { h.OnPointerDown(world); });
            if (_clickMode == ClickMode::Press && !target->IsDestroyed()) {
                Deliver<IPointerClickHandler>(*target, [world](IPointerClickHandler& h) { h.OnPointerClick(world); });
            }
            return true;
        }
        case PointerPhase::Up: {
            GameObject* under = TargetAt(event.position);
            const Press* press = FindPress(event.id);
            // The target is taken out first, because ForgetPress erases the entry `press` points
            // to.
            GameObject* pressed = press != nullptr ? press->target.Get() : nullptr;
            ForgetPress(event.id);
            if (pressed != nullptr && !pressed->IsDestroyed()) {
                Deliver<IPointerUpHandler>(*pressed, [world](IPointerUpHandler& h) { h.OnPointerUp(world); });
                // Pressing A and releasing over B gives A its up call but no click. Destruction is
                // tested again because the up handler may have destroyed the object.
                if (_clickMode == ClickMode::Release && pressed == under && !pressed->IsDestroyed()) {
                    Deliver<IPointerClickHandler>(*pressed,
                                                  [world](IPointerClickHandler& h) { h.OnPointerClick(world); });
                }
            }
            // Reports what lies under the release: dragging off to empty space calls the up
            // handlers yet returns false.
            return under != nullptr;
        }
        case PointerPhase::Cancel:
            ForgetPress(event.id);
            return false;
        case PointerPhase::Move:
            break;
    }
    return false;
}

WorldInput::Press* WorldInput::FindPress(int pointerId) {
    for (Press& p : _presses) {
        if (p.pointerId == pointerId) {
            return &p;
        }
    }
    return nullptr;
}

void WorldInput::ForgetPress(int pointerId) {
    std::erase_if(_presses, [pointerId](const Press& p) { return p.pointerId == pointerId; });
}

}  // namespace simmer
