#pragma once
// The UI of the game: its canvases in sort order, the pointer routing (presses, clicks, drags),
// keyboard focus, scripted taps and drawing. The frame hands it input before the world, and draws
// it after the world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "utilities/Event.h"

namespace simmer {

class IRenderer;
class TweenEngine;

class UIRoot {
public:
    // The renderer measures text; the tween engine runs press and popup animations. Either may be
    // null: the running game's services are used then, and without them animations jump to their end.
    explicit UIRoot(IRenderer* renderer = nullptr, TweenEngine* tweens = nullptr);
    ~UIRoot();
    UIRoot(const UIRoot&) = delete;
    UIRoot& operator=(const UIRoot&) = delete;

    // ---- Canvases -----------------------------------------------------------------------------

    Canvas& AddCanvas(std::string name, int sortOrder = 0);
    // A canvas scaled by the portrait rule: by the width on phones, by the height on tablets.
    Canvas& AddPortraitCanvas(std::string name, int sortOrder = 0);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<std::unique_ptr<Canvas>>& Canvases() const { return _canvases; }
    // Every canvas gets the same output rect (pixels) and safe-area insets.
    void SetOutputRect(const RectF& pixels);
    void SetSafeAreaInsets(const SafeAreaInsets& insets);

    IRenderer* Renderer() const { return _renderer; }
    void SetRenderer(IRenderer* renderer) { _renderer = renderer; }
    TweenEngine* Tweens() const { return _tweens; }
    void SetTweens(TweenEngine* tweens) { _tweens = tweens; }

    // ---- Finding ------------------------------------------------------------------------------

    // The first element with this name or path on any canvas, top-most canvas first.
    UIElement* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindAs(std::string_view nameOrPath) const {
        return dynamic_cast<T*>(Find(nameOrPath));
    }
    // The top-most element the pointer would hit at this pixel, or null.
    UIElement* HitTest(Vec2 pixel) const;

    // ---- Input --------------------------------------------------------------------------------

    // Routes one pointer event. True when an input-blocking element took the pointer (its press
    // and everything that follows until release): the world must not get it then.
    bool HandlePointer(const PointerEvent& event);
    // Feeds typed text and keys to the focused field; true when a field took them.
    bool HandleText(const std::vector<unsigned>& codePoints, const std::vector<int>& keys);
    // A frame's input: the UI first; the pointers it did not take go to `worldPointers`.
    void HandleEvents(const AppEvents& events, std::vector<PointerEvent>* worldPointers);

    UIElement* Focused() const;
    void SetFocus(UIElement* element);
    void ClearFocus() { SetFocus(nullptr); }

    // Presses and releases at the element's centre through exactly the path a finger takes. False,
    // with the reason, when the element is missing, inactive, not interactable, covered by another
    // element or off screen.
    bool Tap(UIElement& element, std::string* reason = nullptr);
    bool TapByName(std::string_view nameOrPath, std::string* reason = nullptr);
    // Why a tap on the element would fail; empty when it would reach it.
    std::string WhyNotTappable(const UIElement& element) const;

    // Distance in canvas units a press must travel before a scroll view takes it as a drag.
    float dragThreshold = 16.0f;

    // Raised for every button click, before the button's own handlers: the game plays its button
    // sound here.
    Event<UIElement&> onButtonClick;
    // True when a text field takes focus (the app starts text input), false when none has it.
    Event<bool> onTextInputWanted;

    // ---- Frame --------------------------------------------------------------------------------

    void Update(float deltaTime);
    // Draws every active canvas in sort order.
    void Draw(IRenderer& renderer);
    // Adds to `stamp` everything Draw would draw from; false when some element on screen draws
    // from state a stamp cannot see (it must then be drawn). Two equal stamps draw the same picture.
    bool Stamp(DrawStamp& stamp) const;
    // Whether `pixels` (output pixels) lie wholly under the opaque face of a panel drawn after
    // `element` and its children (a popup's card over the screen it was opened from): an animation
    // there would change nothing the player sees.
    bool HiddenUnderOpaque(const UIElement& element, const RectF& pixels) const;
    // The stamps may no longer describe the tree (it may change before the next Draw): that Draw
    // draws every element itself.
    void ForgetStamps() { _stampsFresh = false; }

private:
    struct PointerState {
        int id = 0;
        UIElement* press = nullptr;
        std::weak_ptr<const char> pressAlive;
        UIElement* drag = nullptr;
        std::weak_ptr<const char> dragAlive;
        bool dragging = false;
        bool cancelled = false;
        bool blocked = false;
        Vec2 pressPixel;
        Vec2 pressUnits;
        Vec2 lastUnits;
        const Canvas* canvas = nullptr;
    };

    IRenderer* _renderer;
    TweenEngine* _tweens;
    std::vector<std::unique_ptr<Canvas>> _canvases;
    RectF _outputRect;  // applied to canvases added later
    SafeAreaInsets _insets;
    mutable std::vector<Canvas*> _ordered;  // sort order ascending, rebuilt on use without allocating
    std::vector<PointerState> _pointers;
    std::vector<Vertex> _scratch;
    // Stamp ran since the last Draw, so the elements' subtree stamps describe this frame.
    mutable bool _stampsFresh = false;
    UIElement* _focused = nullptr;
    std::weak_ptr<const char> _focusedAlive;

    const std::vector<Canvas*>& Ordered() const;
    PointerState* FindPointer(int id);
    bool OnDown(const PointerEvent& event);
    bool OnMove(const PointerEvent& event);
    bool OnUp(const PointerEvent& event, bool cancel);
};

// The nearest element at or above `hit` that reacts to presses (null when none does).
UIElement* PressTargetOf(UIElement* hit);
// False when the element or any element above it switches interaction off.
bool IsInteractableInHierarchy(const UIElement& element);

}  // namespace simmer
