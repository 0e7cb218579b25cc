#pragma once
// Turns pointer events (output pixels) into world points through the camera and hands them to the
// object under the pointer: the nearest collider's object, or the closest ancestor of it that has
// a pointer handler. The app asks the UI first and only passes on what the UI did not take.
#include <vector>

#include "platform/core/Input.h"
#include "platform/engine/Ref.h"
#include "utilities/Math.h"

namespace simmer {

class Camera;
class GameObject;
class Scene;

class WorldInput {
public:
    enum class ClickMode {
        Release,  // a click is a press and release on the same object
        Press,    // a click fires on the press, for taps that must feel instant
    };

    WorldInput(Scene& scene, const Camera& camera) : _scene(scene), _camera(camera) {}

    void SetClickMode(ClickMode mode) { _clickMode = mode; }
    ClickMode GetClickMode() const { return _clickMode; }

    // Delivers down, up and click calls; true when the event landed on a world object.
    bool HandlePointer(const PointerEvent& event);
    // Forgets every press (the UI took the pointer, the app lost focus).
    void CancelAll() { _presses.clear(); }

    // The object that would receive a pointer at these pixels; null when none.
    GameObject* TargetAt(Vec2 pixels) const;

private:
    struct Press {
        int pointerId;
        ObjectRef target;
    };

    Scene& _scene;
    const Camera& _camera;
    ClickMode _clickMode = ClickMode::Release;
    std::vector<Press> _presses;

    Press* FindPress(int pointerId);
    void ForgetPress(int pointerId);
};

}  // namespace simmer
