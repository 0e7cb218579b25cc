#pragma once
// A book of papers shown as a two-page spread. Paper k has two sides: its front is page slot 2k
// (seen on the right) and its back is slot 2k + 1 (seen on the left once the paper is turned).
// With `CurrentPaper` c the spread shows slot 2c - 1 on the left and slot 2c on the right, so the
// first spread has only a right page and the last only a left one.
//
// A tap on the right page turns forward and on the left page back; a drag turns the paper under
// the finger and, on release, finishes the turn or lets it fall back. The turning paper folds
// about the spine with a shaded curl and its shadow on the page beneath.
#include <vector>

#include "platform/ui/UIElement.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class BookPage;

class BookView : public UIElement {
public:
    explicit BookView(std::string name, int paperCount = 20);
    ~BookView() override;

    int PaperCount() const { return _paperCount; }
    int PageCount() const { return 2 * _paperCount; }
    // The container of a page slot (0 .. PageCount - 1), named "Page <slot>"; the game puts the
    // page's content in it. Only the slots on view are active.
    UIElement& Page(int slot);

    int CurrentPaper() const { return _current; }
    // Jumps to a spread (clamped to 0 .. PaperCount) without animating or raising events.
    void SetCurrentPaper(int paper);
    // The slots on view, -1 for an empty side.
    int LeftSlot() const;
    int RightSlot() const;

    // Animated turns; false when there is no paper that way or a turn is already running.
    bool FlipForward();
    bool FlipBackward();
    bool IsFlipping() const { return _turning >= 0; }
    // Angle of the turning paper, 0 (lying right) to 180 degrees (lying left).
    float TurnAngle() const { return _angle; }

    // A page starts to turn (drag or tap), and the turn has ended (done or fallen back).
    Event<> onFlipStart;
    Event<> onFlipped;

    float flipSeconds = 0.55f;
    Color coverColor;

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const UIPointerEvent& event) override;
    void OnPointerUp(const UIPointerEvent& event, bool inside) override;
    void OnBeginDrag(const UIPointerEvent& event) override;
    void OnDrag(const UIPointerEvent& event) override;
    void OnEndDrag(const UIPointerEvent& event) override;

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    int _paperCount;
    int _current = 0;
    UIElement* _spread = nullptr;
    std::vector<BookPage*> _pages;
    int _turning = -1;  // paper being turned
    float _angle = 0.0f;
    bool _dragged = false;
    bool _dragForward = true;
    float _pressX = 0.0f;
    TweenHandle _settle;

    bool BeginTurn(bool forward);
    void SettleTo(bool turned);
    void Refresh();
    // Which side of the spine a point (layout units) lies on.
    bool OnRightHalf(Vec2 layoutPoint) const;
};

}  // namespace simmer
