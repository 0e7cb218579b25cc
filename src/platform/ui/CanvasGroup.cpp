/*
 * Flips the input flags at once and lets a single shared tween carry the opacity.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UIAnimation.h"

namespace simmer {

CanvasGroup::CanvasGroup(std::string name) : UIElement(std::move(name)) {
    Stretch();
}

CanvasGroup::~CanvasGroup() {
    // The tween's setter captures this, so it must not outlive the group.
    _fade.Stop();
}

void CanvasGroup::Show(float seconds) {
    _shown = true;
    interactable = true;
    blocksRaycasts = true;
    // Starts from the current alpha, so showing during a fade-out does not jump.
    UIAnimation::FloatTo(*this, _fade, alpha, 1.0f, seconds, Ease::SineOut, [this](float v) { alpha = v; });
    onShow.Raise();
}

void CanvasGroup::Hide(float seconds) {
    _shown = false;
    interactable = false;
    blocksRaycasts = false;
    UIAnimation::FloatTo(*this, _fade, alpha, 0.0f, seconds, Ease::SineIn, [this](float v) { alpha = v; });
    onHide.Raise();
}

}  // namespace simmer
