#pragma once
// The base of every UI element: a named node of the UI tree with an anchored rect (the
// RectTransform idea), an active flag, children it owns, and hooks for layout, drawing and input.
//
// Coordinates are canvas units (the portrait reference, 1080 across on a phone), origin top-left,
// y growing downwards.
// Anchors are fractions of the parent rect: (0, 0) is its top-left corner, (1, 1) its bottom-right.
//   size         = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point  = lerp(anchorMin corner, anchorMax corner, pivot) + anchoredPosition
//   rect         = the rect of that size whose point at `pivot` sits on the pivot point
// Local scale and rotation turn the element (and its children) about its pivot point; they change
// what is drawn and hit, not the layout rects of the children.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/ui/Affine2D.h"
#include "utilities/Math.h"

namespace simmer {

class Canvas;
class UIRoot;
class TweenEngine;
struct UIDrawContext;

// A running hash of what a frame's drawing reads, so that a frame like the last one can be left
// undrawn (see UIRoot::Stamp).
struct DrawStamp {
    std::uint64_t value = 14695981039346656037ull;

    void Add(const void* data, std::size_t size);
    // One word at a time, inline: a frame stamps every element on screen.
    void AddWord(std::uint64_t word) {
        value = (value ^ word) * 1099511628211ull;
        value ^= value >> 29;
    }
    void Add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        AddWord(bits);
    }
    void Add(int i) { AddWord(static_cast<std::uint32_t>(i)); }
    void Add(bool b) { AddWord(b ? 1u : 0u); }
    void AddSerial(const Texture& texture) {
        AddWord(texture.Serial());
    }
    void Add(Vec2 v) { Add(v.x), Add(v.y); }
    void Add(const RectF& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(std::string_view text);
};

// A pointer as an element sees it.
struct UIPointerEvent {
    int pointerId = 0;
    Vec2 pixel;          // output pixels
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // canvas units where the press began
    Vec2 delta;          // canvas units moved since the previous event of this pointer
};

class UIElement {
public:
    explicit UIElement(std::string name = {});
    virtual ~UIElement();
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // ---- Tree ---------------------------------------------------------------------------------

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the top of the tree down to this element, joined by '/'.
    std::string Path() const;

    UIElement* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    UIElement& Child(std::size_t index) const { return *_children[index]; }
    const std::vector<std::unique_ptr<UIElement>>& Children() const { return _children; }

    // Constructs a T as the last child and returns it.
    template <class T = UIElement, class... Args>
    T& AddChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        AdoptChild(std::move(child));
        return ref;
    }
    UIElement& AdoptChild(std::unique_ptr<UIElement> child);
    // Takes the child out of the tree and hands it back; null when it is not a child of this element.
    std::unique_ptr<UIElement> DetachChild(UIElement& child);
    void DestroyChild(UIElement& child) { DetachChild(child); }
    // Re-parents this element as the new parent's last child (not into its own subtree).
    void MoveTo(UIElement& newParent);
    void DestroyChildren();
    // Moves this element among its siblings (0 = drawn first, under the others).
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    std::size_t SiblingIndex() const;
    // True for this element itself too.
    bool IsSelfOrAncestorOf(const UIElement& other) const;

    // The canvas at the top of this element's tree, if any.
    Canvas* GetCanvas() const;
    UIRoot* GetRoot() const;
    // The renderer that measures text: the root's, else the running game's, else null.
    IRenderer* Measurer() const;
    // The tween engine for UI animation: the root's, else the running game's, else null.
    TweenEngine* Tweens() const;

    // Turns false when the element is destroyed; input routing holds these instead of pointers.
    std::weak_ptr<const char> AliveToken() const { return _alive; }

    // ---- Activity -----------------------------------------------------------------------------

    bool IsActiveSelf() const { return _active; }
    void SetActive(bool active);
    bool IsActiveInHierarchy() const;

    // ---- Rect transform -----------------------------------------------------------------------

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 LocalScale() const { return _localScale; }
    float Rotation() const { return _rotation; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets sizeDelta so the rect gets this size under the current anchors and parent rect.
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec2{scale, scale}); }
    // Degrees, clockwise on screen.
    void SetRotation(float degrees);

    // Fills the parent rect, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed-size element whose anchor and pivot are the same point of the parent (for example
    // {0.5, 0} = top centre), moved by `offset`.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {});

    // Layout rect in canvas units, before this element's and its ancestors' scale and rotation.
    RectF Rect() const;
    // Maps layout coordinates to canvas units (scale and rotation of this element and above).
    const Affine2D& WorldTransform() const;
    // The rect's corners after scale and rotation, in canvas units / in output pixels.
    Quad CanvasQuad() const { return CanvasQuadOf(Rect()); }
    Quad CanvasQuadOf(const RectF& layoutRect) const;
    Quad PixelQuadOf(const RectF& layoutRect) const;
    // Bounding box of the transformed rect in output pixels.
    RectF PixelRect() const;
    Vec2 PixelCenter() const;
    // Whether the pixel lies inside the transformed rect.
    bool ContainsPixel(Vec2 pixel) const;
    // A pixel turned into this element's layout coordinates; false when scaled to nothing.
    bool PixelToLayout(Vec2 pixel, Vec2& out) const;

    // ---- Input flags --------------------------------------------------------------------------

    // The pointer can hit this element.
    bool raycastTarget = false;
    // When this element is hit, the pointer stops here: nothing under it, and not the world.
    bool blocksInput = true;

    // Layout groups leave an element with this set where it is.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    // ---- Hooks for the root (input) ------------------------------------------------------------

    // Elements that react to a press (buttons, toggles, fields, sliders).
    virtual bool WantsPress() const { return false; }
    // Elements that take drags (scroll views, sliders).
    virtual bool WantsDrag() const { return false; }
    // Elements that take keyboard focus on a press (input fields).
    virtual bool WantsFocus() const { return false; }
    // The element's own interactable switch (groups above it are checked by the root).
    virtual bool IsInteractableSelf() const { return true; }
    // False stops the pointer from reaching this element and everything under it (canvas groups).
    virtual bool AcceptsRaycastsInSubtree() const { return true; }
    virtual bool InteractableInSubtree() const { return true; }
    // Children are drawn and hit only inside this element's rect.
    virtual bool ClipsChildren() const { return false; }

    virtual void OnPointerDown(const UIPointerEvent&) {}
    // `inside`: released over this element after pressing it.
    virtual void OnPointerUp(const UIPointerEvent&, bool /*inside*/) {}
    // The press was taken over (a scroll drag) or the element went away; no click follows.
    virtual void OnPointerCancel() {}
    virtual void OnBeginDrag(const UIPointerEvent&) {}
    virtual void OnDrag(const UIPointerEvent&) {}
    virtual void OnEndDrag(const UIPointerEvent&) {}
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    virtual void OnTextInput(unsigned /*codePoint*/) {}
    virtual void OnKey(int /*keyCode*/) {}

    // ---- Frame --------------------------------------------------------------------------------

    // Advances this element's own animation (caret blink, scroll inertia ...); children follow.
    void UpdateTree(float deltaTime);
    // Draws this element and then its children, honouring activity, alpha and clipping.
    void DrawTree(UIDrawContext& context) const;
    // Leaves this element and its children undrawn while its output rect, grown on every side by
    // `margin` times its own size, misses the clip: long scrolled lists then draw (and the
    // renderer holds pictures of) only what is in view. Only for elements whose whole subtree
    // draws inside that grown rect.
    void SetCulledOutsideClip(float margin) { _cullMargin = margin; }

    // Adds to `stamp` what this element and its children will draw with `tint` inside `clip`
    // (pixels) on a canvas whose mapping `canvasStamp` names; false when some part of it draws
    // from something a stamp cannot see, and the frame must then be drawn. Each element keeps the
    // stamp of its own subtree: one that stays the same draws again what it drew last frame
    // (IRenderer::DrawKept) when the draw is told so.
    bool StampTree(DrawStamp& stamp, Color tint, const std::optional<RectF>& clip, std::uint64_t canvasStamp) const;

    // Walks this subtree in drawing order with `alpha` and `clip` from above, as DrawTree does:
    // true when an opaque face drawn after `below` and its children covers `pixels` wholly, so
    // nothing drawn there by them can be seen. `passed` turns true once `below` is behind the
    // walk. UIRoot::HiddenUnderOpaque asks it of every canvas.
    bool CoversAfter(const UIElement& below, const RectF& pixels, bool& passed, float alpha,
                     const std::optional<RectF>& clip) const;

    // The size this element would like inside a layout group offering `availableWidth`.
    virtual Vec2 PreferredSize(float availableWidth) const;

    // Runs pending layout for the whole tree this element belongs to.
    void EnsureLayout() const;
    void MarkLayoutDirty();

protected:
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnDraw(UIDrawContext& /*context*/) const { NoteStampedDraw(); }
    // Drawn after the children, inside the same clip (scroll bars, carets over content).
    virtual void OnDrawOverChildren(UIDrawContext& /*context*/) const { NoteStampedDraw(); }
    // Adds what this element's own OnDraw and OnDrawOverChildren read besides its rect, transform,
    // tint and alpha (which the tree adds): fields, texts, pictures, animation state.
    virtual void StampDraw(DrawStamp& /*stamp*/) const {}
    // Called by a drawing hook whose every input StampDraw adds. A frame is left undrawn only when
    // every element on screen drew through such hooks, so an override of OnDraw that draws from
    // state of its own (and does not call this) keeps its screen drawn every frame until it also
    // overrides StampDraw and calls this.
    void NoteStampedDraw() const { _stampedDraws = static_cast<unsigned char>(_stampedDraws + 1); }
    // The layout rect this element's own drawing paints in fully opaque colour, if any.
    virtual bool OpaqueFace(RectF& /*layoutRect*/) const { return false; }
    // Multipliers applied to this element's and its children's colours.
    virtual float AlphaFactor() const { return 1.0f; }
    virtual Color TintFactor() const { return Color::White(); }
    // The rect before `OnLayout`; a safe area computes its own.
    virtual RectF ComputeLayoutRect(const RectF& parentRect) const;
    // Runs after this element's rect is known and before its children are laid out; layout groups
    // place their children here and fitted labels set their height.
    virtual void OnLayout() {}
    // Recomputes the rect from the same parent rect, for an OnLayout that changed its own size.
    void RefreshRectDuringLayout();

    bool InLayout() const;

private:
    std::string _name;
    UIElement* _parent = nullptr;
    std::vector<std::unique_ptr<UIElement>> _children;
    std::shared_ptr<const char> _alive;
    bool _active = true;
    bool _ignoreLayout = false;
    float _cullMargin = -1.0f;  // negative: always drawn
    // Hooks of the last draw that reported themselves stamped, and whether both did.
    mutable unsigned char _stampedDraws = 0;
    mutable bool _drawStamped = false;
    // The last stamp of this subtree, whether it could be made, and for how many stamps in a row
    // it stayed the same.
    mutable std::uint64_t _treeStamp = 0;
    mutable bool _treeStampKnown = false;
    mutable int _treeStampRuns = 0;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec2 _localScale{1.0f, 1.0f};
    float _rotation = 0.0f;

    // Results of the last layout pass.
    RectF _rect;
    RectF _parentRect;
    Affine2D _parentWorld;
    Affine2D _world;
    // Kept by the top element of a tree only.
    bool _layoutDirty = true;
    bool _inLayout = false;

    UIElement& Top() const;
    // Left undrawn by SetCulledOutsideClip under this clip.
    bool CulledBy(const std::optional<RectF>& clip) const;
    void LayoutTree(const RectF& parentRect, const Affine2D& parentWorld);
    void ComputeWorld();
    // After a change of this element's own scale or rotation.
    void TurnedOrScaled();
    // This subtree's transforms under a new parent transform, its rects as they are.
    void RefreshWorld(const Affine2D& parentWorld);
};

// Pre-order over `from` (when `includeSelf`) and its descendants, inactive ones too, until `fn`
// returns true; true when it did.
template <class Fn>
bool WalkTree(const UIElement& from, bool includeSelf, Fn&& fn) {
    if (includeSelf && fn(from)) {
        return true;
    }
    for (const auto& child : from.Children()) {
        if (WalkTree(*child, true, fn)) {
            return true;
        }
    }
    return false;
}

// The first element (pre-order, `root` included) whose name is `nameOrPath`; a path "A/B/C" finds
// a C below a B below an A, at any depth. Inactive elements are found too. Null when none.
UIElement* FindByName(const UIElement& root, std::string_view nameOrPath);
// Every match, in tree order.
std::vector<UIElement*> FindAllByName(const UIElement& root, std::string_view nameOrPath);

}  // namespace simmer
