/*
 * Routes pointer, text and focus events to the elements of a set of canvases, and runs their
 * update, drawing and stamping. A press hit-tests the canvases from the highest sort order down
 * and records its targets per pointer id; moves and the release then go to those recorded targets,
 * not to whatever lies under the pointer. Handlers may destroy elements, so stored element
 * pointers are paired with a weak token that is checked before use. Scripted taps are checked
 * first and then sent through the same pointer path. Stamp marks the elements' stamps as usable
 * for the next Draw, which uses them up.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/UIDrawContext.h"

namespace simmer {

namespace {

// Scripted taps use their own pointer so they never mix with a real finger or the mouse.
constexpr int TapPointerId = -1000;

// Walks the subtree depth first, children from last to first, so a later sibling wins over an
// earlier one and a child wins over its parent. An element that fails the first check hides its
// whole subtree from the pointer.
UIElement* HitTestIn(const UIElement& e, Vec2 pixel) {
    if (!e.IsActiveSelf() || !e.AcceptsRaycastsInSubtree()) {
        return nullptr;
    }
    // Without this, a child scrolled out of a clipping parent could still be hit. Children of a
    // parent that does not clip can be hit outside its rectangle.
    if (e.ClipsChildren() && !e.ContainsPixel(pixel)) {
        return nullptr;
    }
    const auto& children = e.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UIElement* hit = HitTestIn(**it, pixel)) {
            return hit;
        }
    }
    if (e.raycastTarget && e.ContainsPixel(pixel)) {
        return const_cast<UIElement*>(&e);
    }
    return nullptr;
}

// The nearest element that wants drags decides alone: if it is not interactable the result is
// null, and the drag does not pass on to a scroll view further up.
UIElement* DragTargetOf(UIElement* hit) {
    for (UIElement* e = hit; e != nullptr; e = e->Parent()) {
        if (e->WantsDrag()) {
            return IsInteractableInHierarchy(*e) ? e : nullptr;
        }
    }
    return nullptr;
}

// Returns the pointer only while its token is alive. An empty weak_ptr counts as expired, so a
// cleared target also comes back as null.
template <class T>
T* Live(T* element, const std::weak_ptr<const char>& alive) {
    return element != nullptr && !alive.expired() ? element : nullptr;
}

}  // namespace

// Interactability is not checked here, so a disabled button is still returned and the press does
// not fall through to an ancestor. Callers test IsInteractableInHierarchy themselves.
UIElement* PressTargetOf(UIElement* hit) {
    for (UIElement* e = hit; e != nullptr; e = e->Parent()) {
        if (e->WantsPress()) {
            return e;
        }
    }
    return nullptr;
}

// IsInteractableSelf is asked of the element alone, while InteractableInSubtree must hold for it
// and each ancestor up to the root.
bool IsInteractableInHierarchy(const UIElement& element) {
    if (!element.IsInteractableSelf()) {
        return false;
    }
    for (const UIElement* e = &element; e != nullptr; e = e->Parent()) {
        if (!e->InteractableInSubtree()) {
            return false;
        }
    }
    return true;
}

UIRoot::UIRoot(IRenderer* renderer, TweenEngine* tweens) : _renderer(renderer), _tweens(tweens) {}

UIRoot::~UIRoot() = default;

// ---- Canvases -----------------------------------------------------------------------------------

Canvas& UIRoot::AddCanvas(std::string name, int sortOrder) {
    auto canvas = std::make_unique<Canvas>(std::move(name), sortOrder);
    canvas->SetRoot(this);
    // The output may have been set before any canvas existed (at start-up it always is).
    canvas->SetOutputRect(_outputRect);
    canvas->SetSafeAreaInsets(_insets);
    // The vector owns canvases through pointers, so the returned reference stays valid when later
    // additions make the vector grow.
    _canvases.push_back(std::move(canvas));
    return *_canvases.back();
}

Canvas& UIRoot::AddPortraitCanvas(std::string name, int sortOrder) {
    Canvas& canvas = AddCanvas(std::move(name), sortOrder);
    canvas.SetScaler(CanvasScaler::ForPortrait());
    return canvas;
}

// Matches by address and destroys the canvas, so the caller's reference is dead afterwards. A
// canvas that is not in the list changes nothing.
void UIRoot::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const auto& c) { return c.get() == &canvas; });
}

void UIRoot::SetOutputRect(const RectF& pixels) {
    _outputRect = pixels;
    for (auto& c : _canvases) {
        c->SetOutputRect(pixels);
    }
}

void UIRoot::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    _insets = insets;
    for (auto& c : _canvases) {
        c->SetSafeAreaInsets(insets);
    }
}

// Refills one shared buffer and returns a reference to it, so the result is good only until the
// next call. Find, HitTest, Draw and Stamp all go through here.
const std::vector<Canvas*>& UIRoot::Ordered() const {
    _ordered.clear();
    for (const auto& c : _canvases) {
        _ordered.push_back(c.get());
    }
    // Insertion sort: stable without the buffer std::stable_sort takes on every call, and quick for
    // the few canvases, which are nearly always in order already.
    for (std::size_t i = 1; i < _ordered.size(); ++i) {
        Canvas* canvas = _ordered[i];
        std::size_t j = i;
        // Strict > keeps canvases of equal order in the order they were added. With orders 0, 10,
        // 5 the 10 moves up one slot and the 5 lands at index 1.
        for (; j > 0 && _ordered[j - 1]->SortOrder() > canvas->SortOrder(); --j) {
            _ordered[j] = _ordered[j - 1];
        }
        _ordered[j] = canvas;
    }
    return _ordered;
}

// ---- Finding ------------------------------------------------------------------------------------

UIElement* UIRoot::Find(std::string_view nameOrPath) const {
    const auto& ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (UIElement* found = FindByName(**it, nameOrPath)) {
            return found;
        }
    }
    return nullptr;
}

UIElement* UIRoot::HitTest(Vec2 pixel) const {
    const auto& ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        (*it)->EnsureLayout();
        if (UIElement* hit = HitTestIn(**it, pixel)) {
            return hit;
        }
    }
    return nullptr;
}

// ---- Input --------------------------------------------------------------------------------------

UIRoot::PointerState* UIRoot::FindPointer(int id) {
    for (auto& p : _pointers) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// The result says whether the world must be kept from this event; HandleEvents relies on it.
bool UIRoot::HandlePointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            return OnDown(event);
        case PointerPhase::Move:
            return OnMove(event);
        case PointerPhase::Up:
            return OnUp(event, false);
        case PointerPhase::Cancel:
            return OnUp(event, true);
    }
    return false;
}

bool UIRoot::OnDown(const PointerEvent& event) {
    if (FindPointer(event.id) != nullptr) {
        // A release went missing; end that press before starting the new one.
        OnUp({event.id, PointerPhase::Cancel, event.position}, true);
    }
    UIElement* hit = HitTest(event.position);
    UIElement* press = PressTargetOf(hit);
    // A disabled target loses the press, but the hit element still decides below whether the
    // pointer is blocked, so a disabled button does not let the tap through to the world.
    if (press != nullptr && !IsInteractableInHierarchy(*press)) {
        press = nullptr;
    }
    UIElement* drag = DragTargetOf(hit);

    if (press != nullptr && press->WantsFocus()) {
        SetFocus(press);
    } else if (Focused() != nullptr) {
        SetFocus(nullptr);  // a tap anywhere else ends the edit
    }
    // No state is stored for a miss, so the moves and release of this pointer also return false
    // and reach the world. The focus change above has already happened by then.
    if (hit == nullptr) {
        return false;
    }

    // Recorded even when there is neither a press nor a drag target, so that later events of this
    // pointer give the same blocked answer as the press.
    PointerState state;
    state.id = event.id;
    state.canvas = hit->GetCanvas();
    state.press = press;
    state.pressAlive = press != nullptr ? press->AliveToken() : std::weak_ptr<const char>{};
    state.drag = drag;
    state.dragAlive = drag != nullptr ? drag->AliveToken() : std::weak_ptr<const char>{};
    state.blocked = hit->blocksInput;
    state.pressPixel = event.position;
    state.pressUnits = state.canvas->FromPixel(event.position);
    state.lastUnits = state.pressUnits;
    // Stored before OnPointerDown runs; the code below reads only the local copy, so a handler
    // that changes the pointer list cannot disturb it.
    _pointers.push_back(state);

    if (press != nullptr) {
        const UIPointerEvent ev{event.id, event.position, state.pressUnits, state.pressUnits, {}};
        press->OnPointerDown(ev);
    }
    return state.blocked;
}

bool UIRoot::OnMove(const PointerEvent& event) {
    PointerState* s = FindPointer(event.id);
    if (s == nullptr) {
        return false;
    }
    const Vec2 units = s->canvas->FromPixel(event.position);
    // The delta is measured from the previous event, so it must be built before lastUnits is
    // overwritten: from x = 10 to x = 14 it is 4.
    const UIPointerEvent ev{event.id, event.position, units, s->pressUnits, units - s->lastUnits};
    s->lastUnits = units;
    // Copied out of the pointer record because a handler may change the list and leave `s`
    // dangling.
    const bool blocked = s->blocked;
    UIElement* drag = Live(s->drag, s->dragAlive);
    UIElement* press = Live(s->press, s->pressAlive);
    if (drag == nullptr) {
        return blocked;
    }
    if (s->dragging) {
        drag->OnDrag(ev);
        return blocked;
    }
    // An element that is both pressed and dragged (a slider) follows at once; a scroll view over a
    // button waits for a clear drag so that a shaky tap still clicks.
    const bool start = drag == press || Vec2::Distance(units, s->pressUnits) > dragThreshold;
    if (!start) {
        return blocked;
    }
    // Both flags are set before any handler runs, since `s` may be invalid afterwards. The
    // cancelled flag also stops OnUp from sending the press a second ending.
    s->dragging = true;
    const bool cancelPress = press != nullptr && press != drag && !s->cancelled;
    if (cancelPress) {
        s->cancelled = true;
    }
    const std::weak_ptr<const char> dragAlive = s->dragAlive;
    if (cancelPress) {
        press->OnPointerCancel();
    }
    // Each handler may destroy the drag element, so the token copy is tested again before each
    // call. The element gets OnBeginDrag and OnDrag for the same move.
    if (!dragAlive.expired()) {
        drag->OnBeginDrag(ev);
    }
    if (!dragAlive.expired()) {
        drag->OnDrag(ev);
    }
    return blocked;
}

bool UIRoot::OnUp(const PointerEvent& event, bool cancel) {
    PointerState* s = FindPointer(event.id);
    if (s == nullptr) {
        return false;
    }
    // The record is copied and erased before any handler is called, so a handler that feeds in new
    // pointer events finds this press already over.
    const PointerState state = *s;
    std::erase_if(_pointers, [&](const PointerState& p) { return p.id == event.id; });

    const Vec2 units = state.canvas->FromPixel(event.position);
    const UIPointerEvent ev{event.id, event.position, units, state.pressUnits, units - state.lastUnits};
    // A drag that never passed the threshold gets no OnEndDrag. A cancelled one gets the same call
    // as a normal release.
    if (UIElement* drag = Live(state.drag, state.dragAlive); drag != nullptr && state.dragging) {
        drag->OnEndDrag(ev);
    }
    // Looked up only after OnEndDrag, which may have destroyed the press target. An element that
    // is both, such as a slider, receives OnEndDrag and then its release.
    UIElement* press = Live(state.press, state.pressAlive);
    if (press != nullptr && !state.cancelled) {
        if (cancel || !press->IsActiveInHierarchy()) {
            press->OnPointerCancel();
        } else {
            // Inside means the release lands on the same target, so a cover that appeared
            // meanwhile (a popup) also stops the click.
            UIElement* hit = HitTest(event.position);
            // Interactability is tested again because the target may have been switched off while
            // it was held; it then gets its release without a click.
            const bool inside = PressTargetOf(hit) == press && IsInteractableInHierarchy(*press);
            press->OnPointerUp(ev, inside);
        }
    }
    return state.blocked;
}

bool UIRoot::HandleText(const std::vector<unsigned>& codePoints, const std::vector<int>& keys) {
    UIElement* focused = Focused();
    // With nothing typed, the result still tells whether a field holds the focus.
    if (focused == nullptr || (codePoints.empty() && keys.empty())) {
        return focused != nullptr;
    }
    const std::weak_ptr<const char> alive = focused->AliveToken();
    for (const unsigned cp : codePoints) {
        // Checked before each character, as the previous one may have closed the field or moved
        // the focus. The remaining input is then dropped, not handed to the new field, and still
        // counts as taken.
        if (alive.expired() || Focused() != focused) {
            return true;
        }
        focused->OnTextInput(cp);
    }
    for (const int key : keys) {
        if (alive.expired() || Focused() != focused) {
            return true;
        }
        focused->OnKey(key);
    }
    return true;
}

// Unclaimed pointers are appended, so the caller clears `worldPointers` between frames if it
// reuses the vector. A null pointer discards them.
void UIRoot::HandleEvents(const AppEvents& events, std::vector<PointerEvent>* worldPointers) {
    for (const PointerEvent& p : events.pointers) {
        if (!HandlePointer(p) && worldPointers != nullptr) {
            worldPointers->push_back(p);
        }
    }
    HandleText(events.textInput, events.keys);
}

// A focused element that is switched off reads as null here while `_focused` stays set; Update
// uses that difference to end the focus.
UIElement* UIRoot::Focused() const {
    UIElement* f = Live(_focused, _focusedAlive);
    return f != nullptr && f->IsActiveInHierarchy() ? f : nullptr;
}

void UIRoot::SetFocus(UIElement* element) {
    UIElement* previous = Live(_focused, _focusedAlive);
    // Taken from the raw pointer, so a destroyed field still counts as having had focus. Clearing
    // it then skips OnBlur but still raises onTextInputWanted(false).
    const bool hadFocus = _focused != nullptr;
    if (previous == element && hadFocus == (element != nullptr)) {
        return;
    }
    // The new focus is in place before the handlers run, so Focused() called from OnBlur already
    // gives the new element.
    _focused = element;
    _focusedAlive = element != nullptr ? element->AliveToken() : std::weak_ptr<const char>{};
    if (previous != nullptr) {
        previous->OnBlur();
    }
    if (element != nullptr) {
        element->OnFocus();
    }
    // Moving from one field to another raises nothing, so text input stays on without an off and
    // on pair.
    if (hadFocus != (element != nullptr)) {
        onTextInputWanted.Raise(element != nullptr);
    }
}

// ---- Scripted taps ------------------------------------------------------------------------------

std::string UIRoot::WhyNotTappable(const UIElement& element) const {
    const std::string path = element.Path();
    const Canvas* canvas = element.GetCanvas();
    if (canvas == nullptr || canvas->Root() != this) {
        return fmt::format("'{}' is not on a canvas of this UI", path);
    }
    if (!element.IsActiveInHierarchy()) {
        const UIElement* off = &element;
        // The loop does not stop at the first match, so `off` ends as the topmost inactive
        // element, the one whose switch hides the rest.
        for (const UIElement* e = &element; e != nullptr; e = e->Parent()) {
            if (!e->IsActiveSelf()) {
                off = e;
            }
        }
        return off == &element ? fmt::format("'{}' is inactive", path)
                               : fmt::format("'{}' is inactive: '{}' is switched off", path, off->Path());
    }
    for (const UIElement* e = &element; e != nullptr; e = e->Parent()) {
        if (!e->AcceptsRaycastsInSubtree()) {
            return fmt::format("'{}' takes no input: '{}' lets the pointer through (hidden)", path, e->Path());
        }
    }
    UIElement* press = PressTargetOf(const_cast<UIElement*>(&element));
    if (press == nullptr) {
        return fmt::format("'{}' does not react to taps", path);
    }
    if (!IsInteractableInHierarchy(*press)) {
        return fmt::format("'{}' is not interactable", path);
    }
    const Vec2 centre = element.PixelCenter();
    if (!canvas->OutputRect().Contains(centre)) {
        return fmt::format("'{}' is off screen (centre at {:.0f}, {:.0f})", path, centre.x, centre.y);
    }
    UIElement* hit = HitTest(centre);
    if (hit == nullptr) {
        return fmt::format("'{}' is not hit at its centre (clipped away or no raycast target)", path);
    }
    // Compares press targets, not the hit itself, so a label lying on its own button does not
    // count as a cover.
    if (PressTargetOf(hit) != press) {
        return fmt::format("'{}' is covered by '{}'", path, hit->Path());
    }
    return {};
}

bool UIRoot::Tap(UIElement& element, std::string* reason) {
    std::string why = WhyNotTappable(element);
    if (!why.empty()) {
        if (reason != nullptr) {
            *reason = std::move(why);
        }
        return false;
    }
    // Read once before the press, because its handlers may move or destroy the element; the
    // release uses the same pixel and never touches the element.
    const Vec2 centre = element.PixelCenter();
    HandlePointer({TapPointerId, PointerPhase::Down, centre});
    HandlePointer({TapPointerId, PointerPhase::Up, centre});
    if (reason != nullptr) {
        reason->clear();
    }
    return true;
}

bool UIRoot::TapByName(std::string_view nameOrPath, std::string* reason) {
    // Collected in full before any check, since WhyNotTappable hit-tests and so rebuilds the list
    // that `ordered` refers to.
    std::vector<UIElement*> matches;
    const auto& ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        for (UIElement* e : FindAllByName(**it, nameOrPath)) {
            matches.push_back(e);
        }
    }
    if (matches.empty()) {
        if (reason != nullptr) {
            *reason = fmt::format("no element named '{}'", nameOrPath);
        }
        return false;
    }
    // Several screens may hold an element of that name; the first one that can be tapped wins.
    for (UIElement* e : matches) {
        if (WhyNotTappable(*e).empty()) {
            return Tap(*e, reason);
        }
    }
    // None can be tapped, so this call fails and fills in the reason for the match on the top-most
    // canvas.
    return Tap(*matches.front(), reason);
}

// ---- Frame --------------------------------------------------------------------------------------

void UIRoot::Update(float deltaTime) {
    if (_focused != nullptr && Focused() == nullptr) {
        SetFocus(nullptr);  // the field went away or was switched off
    }
    // By index: an update may add canvases.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        _canvases[i]->UpdateTree(deltaTime);
    }
}

void UIRoot::Draw(IRenderer& renderer) {
    for (const Canvas* canvas : Ordered()) {
        canvas->EnsureLayout();
        // Each canvas draws inside its own output rect, so a clipping element that ends its clip
        // restores the canvas bounds rather than the whole window.
        const RectF bounds = canvas->OutputRect();
        UIDrawContext context{renderer, *canvas, _scratch, Color::White(), bounds};
        // Allowed only when Stamp ran since the last Draw. The flag is cleared at the end, so one
        // Stamp serves one Draw.
        context.keep = _stampsFresh;
        renderer.SetClip(bounds);
        canvas->DrawTree(context);
    }
    renderer.SetClip(std::nullopt);
    _stampsFresh = false;
}

bool UIRoot::Stamp(DrawStamp& stamp) const {
    bool known = true;
    for (const Canvas* canvas : Ordered()) {
        canvas->EnsureLayout();
        const RectF bounds = canvas->OutputRect();
        // Folds the canvas's output rect and scale into one value, which goes into the overall
        // stamp and down to the elements, so a resize changes the stamp even if no element did.
        DrawStamp mapping;
        mapping.Add(bounds);
        mapping.Add(canvas->ScaleFactor());
        stamp.AddWord(mapping.value);
        // StampTree stands left of && on purpose: the other way round, one unknown canvas would
        // leave the later ones unstamped while `_stampsFresh` is still set.
        known = canvas->StampTree(stamp, Color::White(), bounds, mapping.value) && known;
    }
    _stampsFresh = true;
    return known;
}

bool UIRoot::HiddenUnderOpaque(const UIElement& element, const RectF& pixels) const {
    if (!element.IsActiveInHierarchy()) {
        return false;
    }
    // One flag is handed to the canvases in sort order, so a panel on a later canvas can cover an
    // element on an earlier one.
    bool passed = false;
    for (const Canvas* canvas : Ordered()) {
        canvas->EnsureLayout();
        if (canvas->CoversAfter(element, pixels, passed, 1.0f, canvas->OutputRect())) {
            return true;
        }
    }
    return false;
}

}  // namespace simmer
