/*
 * Forwards a press to the clicked object unless a gate is closed; until Initialise supplies a
 * controller, every press is dropped.
 */
#include "puzzle/level/RaycastController.h"

#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/IClickableObject.h"

namespace simmer {

void RaycastController::Initialise(LevelController& controller) {
    _controller = &controller;
    _isActive = true;
}

void RaycastController::OnClicked(IClickableObject& clicked) {
    if (!_isActive || _isPopupOpened || _controller == nullptr || !_controller->IsRaycastEnabled ||
        !_controller->IsLevelLoaded()) {
        return;
    }
    clicked.OnObjectClicked();
}

}  // namespace simmer
