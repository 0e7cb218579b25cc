#pragma once
// Controls a whole subtree at once: its opacity, whether its controls react, and whether the
// pointer can hit it at all. Panels are shown and hidden through it, optionally with a fade.
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class CanvasGroup : public UIElement {
public:
    explicit CanvasGroup(std::string name = {});
    ~CanvasGroup() override;

    float alpha = 1.0f;
    // False: the controls below still draw and still stop the pointer, but do nothing.
    bool interactable = true;
    // False: the pointer passes through the whole subtree as if it were not there.
    bool blocksRaycasts = true;

    Event<> onShow;
    Event<> onHide;

    // Visible, interactable and hit (fading in over `seconds`).
    void Show(float seconds = 0.0f);
    // Invisible and let through at once; the fade only affects the picture.
    void Hide(float seconds = 0.0f);
    bool IsShown() const { return _shown; }

    bool AcceptsRaycastsInSubtree() const override { return blocksRaycasts; }
    bool InteractableInSubtree() const override { return interactable; }

protected:
    float AlphaFactor() const override { return alpha; }

private:
    bool _shown = true;
    TweenHandle _fade;
};

}  // namespace simmer
