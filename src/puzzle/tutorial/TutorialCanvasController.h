#pragma once
// The pointer layer the tutorials share: its own canvas above the screens, holding the animated
// hand. The canvas is switched off while no pointer is shown. A pointer aims at a world point (a
// tile) or follows a screen element (a button) while that element exists.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "puzzle/tutorial/PointerAnimator.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class Camera;
class Canvas;
class CanvasGroup;
class UIElement;
class UIRoot;

class TutorialCanvasController final : public Component {
public:
    static inline TutorialCanvasController* instance = nullptr;
    // The id of the pointer animation state "Click".
    static constexpr std::int32_t POINTER_DEFAULT = PointerAnimator::ClickState;
    static constexpr int CanvasOrder = 85;
    static constexpr float FadeSeconds = 0.2f;
    // Targets below this share of the screen height get the hand from above, so it stays visible.
    static constexpr float FromAboveBelow = 0.62f;

    TutorialCanvasController(UIRoot& ui, Camera& camera) : _ui(ui), _camera(camera) {}
    ~TutorialCanvasController() override;

    // Builds the layer (once) and hides it.
    void Initialise();

    // Shows the pointer at the world position, enables the layer and plays the animation state.
    void ActivatePointer(Vec3 position, std::int32_t animationHash);
    // The same for a screen element, followed while it moves; a destroyed target hides the pointer.
    void ActivatePointer(const UIElement& target, std::int32_t animationHash);
    // Hides the pointer and disables the layer.
    void ResetPointer();

    bool IsPointerShown() const { return _shown; }
    // The screen element the pointer follows; null when it points at the world or not at all.
    const UIElement* PointerTarget() const { return _shown && !_uiTargetAlive.expired() ? _uiTarget : nullptr; }
    // Where the fingertip points, in output pixels (for tests and screenshots).
    Vec2 PointerPixel() const;
    PointerAnimator* pointerAnimator = nullptr;
    CanvasGroup* fadeCanvasGroup = nullptr;
    Canvas* LayerCanvas() const { return _canvas; }

protected:
    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    UIRoot& _ui;
    Camera& _camera;
    Canvas* _canvas = nullptr;
    bool _shown = false;
    std::optional<Vec3> _worldTarget;
    const UIElement* _uiTarget = nullptr;
    std::weak_ptr<const char> _uiTargetAlive;
    TweenHandle _fade;

    void Show(std::int32_t animationHash);
    void PlacePointer();
};

}  // namespace simmer
