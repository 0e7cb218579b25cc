#pragma once
// A clipped window onto a larger content element. Dragging moves the content with the finger;
// on release it keeps gliding and slows down (inertia). Past an end the content either stops
// dead (Clamped) or stretches with resistance and springs back (Elastic). Buttons inside still
// click on a tap; a drag past the root's threshold takes the pointer from them.
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"

namespace simmer {

enum class ScrollMovement { Elastic, Clamped };

class ScrollView : public UIElement {
public:
    explicit ScrollView(std::string name, bool vertical = true);

    // The element that scrolls; its size is what can be scrolled over (a fitted layout group
    // placed as the only child of the content is the usual way to get it).
    UIElement& Content() { return *_content; }
    const UIElement& Content() const { return *_content; }

    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    bool inertia = true;
    // Fraction of speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Seconds the elastic spring takes to bring an overshoot mostly back.
    float elasticity = 0.1f;
    bool showScrollBar = true;

    Event<Vec2> onScroll;

    // How far the content is moved from its start (canvas units, positive = scrolled down/right).
    Vec2 ScrollOffset() const { return _offset; }
    void SetScrollOffset(Vec2 offset);
    // The largest offset that still shows content (0 when the content fits).
    Vec2 MaxOffset() const;
    Vec2 Velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }
    void StopMovement() { _velocity = {}; }
    // Moves so that the child's rect is inside the view.
    void ScrollTo(const UIElement& descendant);

    bool WantsDrag() const override { return true; }
    bool ClipsChildren() const override { return true; }
    void OnBeginDrag(const UIPointerEvent& event) override;
    void OnDrag(const UIPointerEvent& event) override;
    void OnEndDrag(const UIPointerEvent& event) override;

protected:
    void OnUpdate(float deltaTime) override;
    void OnDrawOverChildren(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    UIElement* _content;
    Vec2 _offset;
    Vec2 _velocity;
    Vec2 _lastOffset;
    Vec2 _dragStartOffset;
    Vec2 _dragStartPointer;
    bool _dragging = false;

    void Apply();
    // Offset after rubber-banding a raw drag offset (elastic) or clamping it.
    Vec2 Constrain(Vec2 raw) const;
};

}  // namespace simmer
