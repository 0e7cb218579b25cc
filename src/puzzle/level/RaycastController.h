#pragma once
// The tap gate: a tap reaches the tile under the pointer only while input is on, taps on tiles are
// enabled, a level is loaded and no popup is open. The engine's world input casts the ray from the
// camera (nearest collider first, so the highest layer wins) and delivers the press.
#include "platform/engine/Component.h"

namespace simmer {

class IClickableObject;
class LevelController;

class RaycastController final : public Component {
public:
    void Initialise(LevelController& controller);
    void Enable() { _isActive = true; }
    void Disable() { _isActive = false; }
    bool IsActive() const { return _isActive; }
    // Kept up to date from the screen manager's popup notification.
    void SetPopupOpened(bool opened) { _isPopupOpened = opened; }
    bool IsPopupOpened() const { return _isPopupOpened; }

    // A press landed on the object; passes it on when the gate is open.
    void OnClicked(IClickableObject& clicked);

private:
    LevelController* _controller = nullptr;
    bool _isActive = true;
    bool _isPopupOpened = false;
};

}  // namespace simmer
