/*
 * Builds a canvas holding one animated hand and keeps that hand on a world point or a screen
 * element. Both ActivatePointer overloads store one kind of target, clear the other and hand over
 * to Show, which places the hand, starts its animation and fades the layer in. LateUpdate then
 * places it again until ResetPointer clears the target and switches the canvas off.
 */
#include "puzzle/tutorial/TutorialCanvasController.h"

#include "platform/engine/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRoot.h"

namespace simmer {

TutorialCanvasController::~TutorialCanvasController() {
    _fade.Stop();
    // Compared first, so that destroying an old controller leaves a newer one registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialCanvasController::OnDestroy() {
    // The canvas belongs to the UI root, which may already be gone: only stop the fade, whose
    // setter holds the group. The hand's own loop stops with the hand.
    _fade.Stop();
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialCanvasController::Initialise() {
    instance = this;
    if (_canvas == nullptr) {
        _canvas = &_ui.AddPortraitCanvas("Tutorial Canvas", CanvasOrder);
        fadeCanvasGroup = &_canvas->AddChild<CanvasGroup>("TutorialFade");
        fadeCanvasGroup->Stretch();
        // The hand only shows where to tap; taps go through it to what lies below.
        fadeCanvasGroup->blocksRaycasts = false;
        pointerAnimator = &fadeCanvasGroup->AddChild<PointerAnimator>("TutorialPointer");
        pointerAnimator->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    }
    // Runs on repeated calls too, so initialising again hides a pointer that is showing.
    ResetPointer();
}

void TutorialCanvasController::Show(std::int32_t animationHash) {
    if (_canvas == nullptr) {
        Initialise();
    }
    const bool wasShown = _shown;
    // Set before PlacePointer, which returns early while nothing is shown.
    _shown = true;
    _canvas->SetActive(true);
    PlacePointer();
    pointerAnimator->Play(animationHash);
    // Only a hidden pointer fades in; moving a visible one to a new target leaves its alpha alone.
    if (!wasShown) {
        _fade.Stop();
        fadeCanvasGroup->alpha = 0.0f;
        CanvasGroup* group = fadeCanvasGroup;
        if (TweenEngine* tweens = group->Tweens()) {
            _fade = tweens->Float(0.0f, 1.0f, FadeSeconds, [group](float a) { group->alpha = a; });
        } else {
            group->alpha = 1.0f;
        }
    }
}

void TutorialCanvasController::ActivatePointer(Vec3 position, std::int32_t animationHash) {
    _worldTarget = position;
    _uiTarget = nullptr;
    _uiTargetAlive.reset();
    Show(animationHash);
}

void TutorialCanvasController::ActivatePointer(const UIElement& target, std::int32_t animationHash) {
    _worldTarget.reset();
    _uiTarget = &target;
    // The raw pointer is followed only while this token is alive.
    _uiTargetAlive = target.AliveToken();
    Show(animationHash);
}

void TutorialCanvasController::ResetPointer() {
    _shown = false;
    _worldTarget.reset();
    _uiTarget = nullptr;
    _uiTargetAlive.reset();
    _fade.Stop();
    if (pointerAnimator != nullptr) {
        pointerAnimator->Stop();
    }
    if (_canvas != nullptr) {
        _canvas->SetActive(false);
    }
}

Vec2 TutorialCanvasController::PointerPixel() const {
    if (_worldTarget) {
        return _camera.WorldToScreen({_worldTarget->x, _worldTarget->y});
    }
    if (_uiTarget != nullptr && !_uiTargetAlive.expired()) {
        return _uiTarget->PixelCenter();
    }
    return {};
}

void TutorialCanvasController::PlacePointer() {
    if (!_shown || _canvas == nullptr) {
        return;
    }
    // Checked before PointerPixel, which would fall back to a default point for a dead target and
    // send the hand there.
    if (_uiTarget != nullptr && _uiTargetAlive.expired()) {
        ResetPointer();
        return;
    }
    const Vec2 units = _canvas->FromPixel(PointerPixel());
    pointerAnimator->SetAnchoredPosition(units);
    // Canvas y grows downwards here: on a canvas 1000 units high the limit is 620, so a target at
    // 700 gets the hand from above.
    const bool fromAbove = units.y > _canvas->Size().y * FromAboveBelow;
    if (fromAbove != pointerAnimator->IsFromAbove()) {
        pointerAnimator->SetFromAbove(fromAbove);
    }
}

void TutorialCanvasController::LateUpdate(float /*dt*/) {
    PlacePointer();
}

}  // namespace simmer
