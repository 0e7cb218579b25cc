/*
 * Keeps a tree of owned elements, works out their rects and transforms when they are asked for,
 * and draws, stamps and searches that tree. Rect setters mark the top element dirty; the next read
 * of a rect or transform lays out the whole tree from there, parents before children. StampTree
 * leaves stamps that let DrawTree replay resting subtrees, and DrawTree records whether its hooks
 * can be stamped, which the next StampTree reads. StampTree and CoversAfter skip what DrawTree
 * skips, so the three must change together.
 */
#include "platform/ui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"
#include "platform/render/FrameDamage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIRoot.h"

namespace simmer {

void DrawStamp::Add(const void* data, std::size_t size) {
    value = HashBytes(data, size, value);
}

void DrawStamp::Add(std::string_view text) {
    // The length goes in first, so "ab" then "c" feeds the hash differently from "a" then "bc".
    Add(static_cast<int>(text.size()));
    Add(text.data(), text.size());
}

UIElement::UIElement(std::string name) : _name(std::move(name)), _alive(std::make_shared<const char>(0)) {}

UIElement::~UIElement() = default;

// ---- Tree ---------------------------------------------------------------------------------------

std::string UIElement::Path() const {
    std::vector<const UIElement*> chain;
    for (const UIElement* e = this; e != nullptr; e = e->_parent) {
        chain.push_back(e);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->_name;
    }
    return path;
}

// Takes ownership; the child must not be null, since it is dereferenced at once. From here on its
// own dirty flag is not read, only that of the tree's top.
UIElement& UIElement::AdoptChild(std::unique_ptr<UIElement> child) {
    UIElement& ref = *child;
    ref._parent = this;
    _children.push_back(std::move(child));
    MarkLayoutDirty();
    return ref;
}

std::unique_ptr<UIElement> UIElement::DetachChild(UIElement& child) {
    const auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) {
        return nullptr;
    }
    std::unique_ptr<UIElement> out = std::move(*it);
    _children.erase(it);
    out->_parent = nullptr;
    // The detached element is now the top of its own tree, where the flag is read, so its rects
    // are worked out again without the old parent.
    out->_layoutDirty = true;
    MarkLayoutDirty();
    return out;
}

void UIElement::MoveTo(UIElement& newParent) {
    // Only a parent can hand over ownership, so a top element stays put; moving into its own
    // subtree would make a cycle.
    if (_parent == nullptr || _parent == &newParent || IsSelfOrAncestorOf(newParent)) {
        return;
    }
    newParent.AdoptChild(_parent->DetachChild(*this));
}

void UIElement::DestroyChildren() {
    // Moved out first so a destructor that looks at the tree sees it already empty.
    std::vector<std::unique_ptr<UIElement>> gone = std::move(_children);
    _children.clear();
    for (auto& c : gone) {
        c->_parent = nullptr;
    }
    MarkLayoutDirty();
}

void UIElement::SetSiblingIndex(std::size_t index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<UIElement> self = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index counts the other siblings: among three, 2 or more
    // means last. SetAsLastSibling relies on this by passing the largest size_t.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    MarkLayoutDirty();
}

std::size_t UIElement::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

bool UIElement::IsSelfOrAncestorOf(const UIElement& other) const {
    for (const UIElement* e = &other; e != nullptr; e = e->_parent) {
        if (e == this) {
            return true;
        }
    }
    return false;
}

UIElement& UIElement::Top() const {
    const UIElement* e = this;
    while (e->_parent != nullptr) {
        e = e->_parent;
    }
    return const_cast<UIElement&>(*e);
}

// Only the top of the tree is tried, so a Canvas placed below another element is not found.
Canvas* UIElement::GetCanvas() const {
    return dynamic_cast<Canvas*>(&Top());
}

UIRoot* UIElement::GetRoot() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->Root() : nullptr;
}

// The fallback lets an element outside a root, or under one without a renderer, still measure
// text.
IRenderer* UIElement::Measurer() const {
    if (const UIRoot* root = GetRoot(); root != nullptr && root->Renderer() != nullptr) {
        return root->Renderer();
    }
    return HasServices() ? Services().renderer : nullptr;
}

TweenEngine* UIElement::Tweens() const {
    if (const UIRoot* root = GetRoot(); root != nullptr && root->Tweens() != nullptr) {
        return root->Tweens();
    }
    return HasServices() ? Services().tweens : nullptr;
}

// ---- Activity -----------------------------------------------------------------------------------

void UIElement::SetActive(bool active) {
    if (_active != active) {
        _active = active;
        MarkLayoutDirty();
    }
}

bool UIElement::IsActiveInHierarchy() const {
    for (const UIElement* e = this; e != nullptr; e = e->_parent) {
        if (!e->_active) {
            return false;
        }
    }
    return true;
}

// ---- Rect transform -----------------------------------------------------------------------------

namespace {
// Returns whether the field changed, so that setting an equal value again costs no layout.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}
}  // namespace

void UIElement::SetAnchors(Vec2 min, Vec2 max) {
    // Both anchors are assigned whatever the first one reports.
    const bool minChanged = Assign(_anchorMin, min);
    const bool maxChanged = Assign(_anchorMax, max);
    if (minChanged || maxChanged) {
        MarkLayoutDirty();
    }
}
void UIElement::SetPivot(Vec2 pivot) {
    if (Assign(_pivot, pivot)) {
        MarkLayoutDirty();
    }
}
void UIElement::SetAnchoredPosition(Vec2 position) {
    if (Assign(_anchoredPosition, position)) {
        MarkLayoutDirty();
    }
}
void UIElement::SetSizeDelta(Vec2 sizeDelta) {
    if (Assign(_sizeDelta, sizeDelta)) {
        MarkLayoutDirty();
    }
}
void UIElement::SetLocalScale(Vec2 scale) {
    if (Assign(_localScale, scale)) {
        TurnedOrScaled();
    }
}
void UIElement::SetRotation(float degrees) {
    if (Assign(_rotation, degrees)) {
        TurnedOrScaled();
    }
}

void UIElement::TurnedOrScaled() {
    const UIElement& top = Top();
    if (top._layoutDirty || top._inLayout) {
        MarkLayoutDirty();  // the pending layout works the transforms out with the rects
        return;
    }
    // Scale and rotation change what is drawn, not the rects: only this subtree's transforms move,
    // so a pulsing button does not lay its whole screen out again every frame.
    RefreshWorld(_parentWorld);
}

// Goes down the whole subtree because each _world has its parent's multiplied in; the rects stay
// as the last layout left them.
void UIElement::RefreshWorld(const Affine2D& parentWorld) {
    _parentWorld = parentWorld;
    ComputeWorld();
    for (auto& child : _children) {
        child->RefreshWorld(_world);
    }
}
void UIElement::SetIgnoreLayout(bool ignore) {
    if (Assign(_ignoreLayout, ignore)) {
        MarkLayoutDirty();
    }
}

// Layout runs first so that _parentRect is current. With anchors 0 to 1 across a parent 1000 wide,
// a width of 900 gives a sizeDelta of -100, and the element still grows and shrinks with its
// parent afterwards.
void UIElement::SetSize(Vec2 size) {
    EnsureLayout();
    const Vec2 span = (_anchorMax - _anchorMin).Scale({_parentRect.w, _parentRect.h});
    SetSizeDelta(size - span);
}
void UIElement::SetWidth(float width) {
    EnsureLayout();
    SetSizeDelta({width - (_anchorMax.x - _anchorMin.x) * _parentRect.w, _sizeDelta.y});
}
void UIElement::SetHeight(float height) {
    EnsureLayout();
    SetSizeDelta({_sizeDelta.x, height - (_anchorMax.y - _anchorMin.y) * _parentRect.h});
}

// The position is half the difference of opposite margins because the pivot is central.
// Stretch(10, 20, 30, 40) in a 200 by 100 parent gives sizeDelta (-40, -60) and position (-10,
// -10), hence a rect at (10, 20) of 160 by 40.
void UIElement::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({-(left + right), -(top + bottom)});
    SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

void UIElement::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(offset);
}

// For Place({0.5, 0}, {100, 40}, {0, 10}) in a parent 200 wide at the origin, the pivot point is
// (100, 10) and the rect starts at (50, 10). Sizes are not clamped here.
RectF UIElement::ComputeLayoutRect(const RectF& p) const {
    const float minX = p.x + _anchorMin.x * p.w, maxX = p.x + _anchorMax.x * p.w;
    const float minY = p.y + _anchorMin.y * p.h, maxY = p.y + _anchorMax.y * p.h;
    const float w = (maxX - minX) + _sizeDelta.x;
    const float h = (maxY - minY) + _sizeDelta.y;
    const float pivotX = minX + (maxX - minX) * _pivot.x + _anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * _pivot.y + _anchoredPosition.y;
    return {pivotX - w * _pivot.x, pivotY - h * _pivot.y, w, h};
}

void UIElement::ComputeWorld() {
    if (_localScale == Vec2{1, 1} && _rotation == 0.0f) {
        _world = _parentWorld;
        return;
    }
    const Vec2 p{_rect.x + _rect.w * _pivot.x, _rect.y + _rect.h * _pivot.y};
    // The product applies from right to left: the pivot moves to the origin, scale and then
    // rotation act, and the pivot moves back, so it stays in place. With the pivot at x 50 and a
    // scale of 2, x 60 maps to 70.
    Affine2D local = Affine2D::Translation(p);
    if (_rotation != 0.0f) {
        local = local * Affine2D::Rotation(_rotation);
    }
    local = local * Affine2D::Scaling(_localScale) * Affine2D::Translation(-p);
    _world = _parentWorld * local;
}

void UIElement::LayoutTree(const RectF& parentRect, const Affine2D& parentWorld) {
    _parentRect = parentRect;
    _parentWorld = parentWorld;
    _rect = ComputeLayoutRect(parentRect);
    ComputeWorld();
    // OnLayout may place children from this rect or resize this element through
    // RefreshRectDuringLayout, so the children come last and get _rect and _world as they stand
    // after it.
    OnLayout();
    for (auto& child : _children) {
        child->LayoutTree(_rect, _world);
    }
}

void UIElement::RefreshRectDuringLayout() {
    _rect = ComputeLayoutRect(_parentRect);
    ComputeWorld();
}

void UIElement::EnsureLayout() const {
    UIElement& top = Top();
    if (!top._layoutDirty || top._inLayout) {
        return;
    }
    // While this is set, hooks can read Rect() without starting a second pass. The top gets an
    // empty parent rect, so its anchors add nothing and its size is its sizeDelta unless it
    // overrides ComputeLayoutRect.
    top._inLayout = true;
    top._layoutDirty = false;
    top.LayoutTree(RectF{}, Affine2D::Identity());
    top._inLayout = false;
}

// Does nothing during a pass: changes an OnLayout makes to its children are picked up as the pass
// goes down, while a change to its own size needs RefreshRectDuringLayout.
void UIElement::MarkLayoutDirty() {
    UIElement& top = Top();
    if (!top._inLayout) {
        top._layoutDirty = true;
    }
}

bool UIElement::InLayout() const {
    return Top()._inLayout;
}

RectF UIElement::Rect() const {
    EnsureLayout();
    return _rect;
}

const Affine2D& UIElement::WorldTransform() const {
    EnsureLayout();
    return _world;
}

// Corners run top left, top right, bottom right, bottom left in layout space; the upright test in
// CoversAfter depends on that order.
Quad UIElement::CanvasQuadOf(const RectF& r) const {
    const Affine2D& w = WorldTransform();
    return {w.Apply({r.x, r.y}), w.Apply({r.x + r.w, r.y}), w.Apply({r.x + r.w, r.y + r.h}), w.Apply({r.x, r.y + r.h})};
}

Quad UIElement::PixelQuadOf(const RectF& r) const {
    Quad q = CanvasQuadOf(r);
    if (const Canvas* canvas = GetCanvas()) {
        for (Vec2& v : q) {
            v = canvas->ToPixel(v);
        }
    }
    return q;
}

RectF UIElement::PixelRect() const {
    const Quad q = PixelQuadOf(Rect());
    float x0 = q[0].x, y0 = q[0].y, x1 = q[0].x, y1 = q[0].y;
    for (const Vec2& v : q) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 UIElement::PixelCenter() const {
    const RectF r = Rect();
    const Vec2 c = WorldTransform().Apply(r.Center());
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ToPixel(c) : c;
}

bool UIElement::PixelToLayout(Vec2 pixel, Vec2& out) const {
    const Canvas* canvas = GetCanvas();
    const Vec2 units = canvas != nullptr ? canvas->FromPixel(pixel) : pixel;
    Affine2D inverse;
    // A scale of zero here or in an ancestor has no inverse; `out` is then left alone and
    // ContainsPixel reports a miss.
    if (!WorldTransform().Inverse(inverse)) {
        return false;
    }
    out = inverse.Apply(units);
    return true;
}

bool UIElement::ContainsPixel(Vec2 pixel) const {
    Vec2 local;
    return PixelToLayout(pixel, local) && Rect().Contains(local);
}

Vec2 UIElement::PreferredSize(float /*availableWidth*/) const {
    // With both anchors on one point the size is sizeDelta and needs no layout; otherwise it
    // depends on the parent, so the laid-out rect is used.
    if (_anchorMin == _anchorMax) {
        return _sizeDelta;
    }
    const RectF r = Rect();
    return {r.w, r.h};
}

// ---- Frame --------------------------------------------------------------------------------------

void UIElement::UpdateTree(float deltaTime) {
    if (!_active) {
        return;
    }
    OnUpdate(deltaTime);
    // By index: an update may add children.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->UpdateTree(deltaTime);
    }
}

// A margin of 0.5 on an element 100 pixels wide keeps it drawn until it is 50 pixels past the
// clip's side. Edges that only touch count as outside, and without a clip nothing is culled.
bool UIElement::CulledBy(const std::optional<RectF>& clip) const {
    if (_cullMargin < 0.0f || !clip) {
        return false;
    }
    const RectF r = PixelRect();
    const float mx = r.w * _cullMargin, my = r.h * _cullMargin;
    const RectF& c = *clip;
    return r.x + r.w + mx <= c.x || r.x - mx >= c.x + c.w || r.y + r.h + my <= c.y || r.y - my >= c.y + c.h;
}

void UIElement::DrawTree(UIDrawContext& context) const {
    if (!_active) {
        return;
    }
    if (CulledBy(context.clip)) {
        return;
    }
    // Children inherit context.tint, so each way out restores it; otherwise the next sibling would
    // draw with this subtree's colours.
    const Color savedTint = context.tint;
    const Color tint = TintFactor();
    context.tint = savedTint * Color{tint.r, tint.g, tint.b, tint.a * AlphaFactor()};
    if (context.tint.a <= 0.001f) {
        context.tint = savedTint;
        return;
    }
    // A subtree that rested over the last stamps draws what it drew last frame. It waits for a
    // second steady stamp: the renderer draws a still picture from its kept copy from the second
    // frame on, and the run kept must be that one.
    const bool keep = context.keep && _treeStampKnown;
    // _treeStampRuns reaches 2 at the third equal stamp in a row. When DrawKept returns false, the
    // subtree is drawn below and recorded under the same stamp.
    if (keep && _treeStampRuns >= 2 && context.renderer.DrawKept(_treeStamp)) {
        context.tint = savedTint;
        return;
    }
    if (keep) {
        context.renderer.BeginKept(_treeStamp);
    }
    // Hooks report through NoteStampedDraw; zeroing the count around OnDraw keeps its report from
    // standing in for that of OnDrawOverChildren.
    _stampedDraws = 0;
    OnDraw(context);
    bool stamped = _stampedDraws > 0;
    _stampedDraws = 0;
    if (ClipsChildren()) {
        const std::optional<RectF> savedClip = context.clip;
        const RectF clip = savedClip ? IntersectRects(PixelRect(), *savedClip) : PixelRect();
        // With an empty clip neither the children nor OnDrawOverChildren run, so OnDraw alone
        // decides whether the draw was stamped.
        if (clip.w > 0 && clip.h > 0) {
            context.clip = clip;
            context.renderer.SetClip(clip);
            for (const auto& child : _children) {
                child->DrawTree(context);
            }
            OnDrawOverChildren(context);
            stamped = stamped && _stampedDraws > 0;
            context.clip = savedClip;
            context.renderer.SetClip(savedClip);
        }
    } else {
        for (const auto& child : _children) {
            child->DrawTree(context);
        }
        OnDrawOverChildren(context);
        stamped = stamped && _stampedDraws > 0;
    }
    // StampTree reads this next time, so a new element stays unknown until it has been drawn once.
    _drawStamped = stamped;
    if (keep) {
        context.renderer.EndKept();
    }
    context.tint = savedTint;
}

bool UIElement::StampTree(DrawStamp& stamp, Color tint, const std::optional<RectF>& clip,
                          std::uint64_t canvasStamp) const {
    // The same steps as DrawTree: what it leaves undrawn adds nothing.
    if (!_active) {
        // Drawing nothing is a known result. No word is added, so the parent's stamp changes when
        // this part appears or goes.
        return true;
    }
    if (CulledBy(clip)) {
        return true;
    }
    const Color own = TintFactor();
    tint = tint * Color{own.r, own.g, own.b, own.a * AlphaFactor()};
    if (tint.a <= 0.001f) {
        return true;
    }
    // Seeding with canvasStamp carries the canvas mapping into each subtree's stamp. The clip's
    // presence is added apart from its rect, so no clip and an all-zero clip differ.
    DrawStamp tree{canvasStamp};
    tree.Add(clip.has_value());
    tree.Add(clip.value_or(RectF{}));
    // Never drawn yet, or drawn by a hook that cannot be stamped: its subtree is walked all the
    // same, so that resting parts under it keep their stamps.
    bool known = _drawStamped;
    const Affine2D& w = WorldTransform();
    tree.Add(tint);
    tree.Add(w.a), tree.Add(w.b), tree.Add(w.c), tree.Add(w.d), tree.Add(w.tx), tree.Add(w.ty);
    tree.Add(Rect());
    StampDraw(tree);
    std::optional<RectF> inner = clip;
    bool childrenDrawn = true;
    if (ClipsChildren()) {
        const RectF shown = clip ? IntersectRects(PixelRect(), *clip) : PixelRect();
        tree.Add(shown);
        childrenDrawn = shown.w > 0 && shown.h > 0;
        inner = shown;
    }
    if (childrenDrawn) {
        tree.Add(static_cast<int>(_children.size()));
        for (const auto& child : _children) {
            // The call stands left of && so that each child is stamped even after an earlier one
            // was unknown.
            known = child->StampTree(tree, tint, inner, canvasStamp) && known;
        }
    }
    const bool same = known && _treeStampKnown && tree.value == _treeStamp;
    // Counts repeats: 0 for a new stamp, 1 for its first repeat, 2 for the second, when DrawTree
    // may replay. The cap keeps the count from overflowing.
    _treeStampRuns = same ? std::min(_treeStampRuns + 1, 1000) : 0;
    _treeStamp = tree.value;
    _treeStampKnown = known;
    // The parent takes in the finished hash, so a change deep down alters the stamps above it too.
    stamp.AddWord(tree.value);
    return known;
}

// `passed` is shared by the whole walk, while alpha and clip hold for one branch. If `below` is
// itself skipped, or sits in a skipped branch, `passed` is not set in this walk.
bool UIElement::CoversAfter(const UIElement& below, const RectF& pixels, bool& passed, float alpha,
                            const std::optional<RectF>& clip) const {
    // The same steps as DrawTree: what it leaves undrawn covers nothing.
    if (!_active || CulledBy(clip)) {
        return false;
    }
    if (this == &below) {
        passed = true;  // its children draw over it and are part of what is asked about
        return false;
    }
    alpha *= TintFactor().a * AlphaFactor();
    if (alpha <= 0.001f) {
        return false;
    }
    RectF face;
    // Any fade lets what is below show through, so only full alpha counts.
    if (passed && alpha >= 1.0f && OpaqueFace(face)) {
        const Quad q = PixelQuadOf(face);
        // Only an upright face: a turned one covers no rect of its own bounds.
        if (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) {
            // A negative scale swaps corners, hence the minimum and the absolute difference.
            RectF r{std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), std::fabs(q[2].x - q[0].x),
                    std::fabs(q[2].y - q[0].y)};
            if (clip) {
                r = IntersectRects(r, *clip);
            }
            // A pixel along the edge is only partly covered.
            r = {r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f};
            // A face from 0 to 100 covers only what lies within 1 to 99.
            if (pixels.x >= r.x && pixels.y >= r.y && pixels.x + pixels.w <= r.x + r.w &&
                pixels.y + pixels.h <= r.y + r.h) {
                return true;
            }
        }
    }
    std::optional<RectF> inner = clip;
    if (ClipsChildren()) {
        inner = clip ? IntersectRects(PixelRect(), *clip) : PixelRect();
        if (inner->w <= 0 || inner->h <= 0) {
            return false;
        }
    }
    for (const auto& child : _children) {
        // One face must cover the whole region; two siblings covering half each do not count.
        if (child->CoversAfter(below, pixels, passed, alpha, inner)) {
            return true;
        }
    }
    return false;
}

// ---- Finding ------------------------------------------------------------------------------------

namespace {

// Empty parts are dropped, so "A//B/" gives A and B. The parts are views into `path`, whose text
// must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Collects elements matching parts[i..] somewhere below (or at, for i == 0) `from`.
void MatchPath(const UIElement& from, const std::vector<std::string_view>& parts, std::size_t i, bool includeSelf,
               std::vector<UIElement*>& out, bool firstOnly) {
    WalkTree(from, includeSelf, [&](const UIElement& e) {
        if (e.Name() != parts[i]) {
            return false;
        }
        if (i + 1 == parts.size()) {
            // Nested matches can reach one element twice: for "A/B" in a tree A, A, B, both As
            // lead to the same B.
            if (std::find(out.begin(), out.end(), &e) == out.end()) {
                out.push_back(const_cast<UIElement*>(&e));
            }
        } else {
            MatchPath(e, parts, i + 1, false, out, firstOnly);
        }
        return firstOnly && !out.empty();
    });
}

}  // namespace

std::vector<UIElement*> FindAllByName(const UIElement& root, std::string_view nameOrPath) {
    std::vector<UIElement*> out;
    if (nameOrPath.empty()) {
        return out;
    }
    // A name that itself contains '/' matches literally first.
    if (nameOrPath.find('/') != std::string_view::npos) {
        WalkTree(root, true, [&](const UIElement& e) {
            if (e.Name() == nameOrPath) {
                out.push_back(const_cast<UIElement*>(&e));
            }
            return false;
        });
    }
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    // A path made only of slashes has no parts, and MatchPath reads parts[0].
    if (!parts.empty()) {
        MatchPath(root, parts, 0, true, out, false);
    }
    return out;
}

UIElement* FindByName(const UIElement& root, std::string_view nameOrPath) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // A plain name can stop at its first match. A path goes through FindAllByName, which puts
    // names that literally contain the slash ahead of matches found part by part, so front()
    // prefers those.
    if (nameOrPath.find('/') == std::string_view::npos) {
        UIElement* found = nullptr;
        WalkTree(root, true, [&](const UIElement& e) {
            if (e.Name() == nameOrPath) {
                found = const_cast<UIElement*>(&e);
                return true;
            }
            return false;
        });
        return found;
    }
    const std::vector<UIElement*> all = FindAllByName(root, nameOrPath);
    return all.empty() ? nullptr : all.front();
}

}  // namespace simmer
