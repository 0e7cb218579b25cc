/*
 * Turns a tier index into a timed glide of the scroll view. ScrollTo() only records the request;
 * Update(), which has to be called every frame, starts it through Begin() once the view is active
 * and then moves the offset until it arrives or the user drags.
 */
#include "GameModules/BattlePass/PaginatedTiersScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ScrollView.h"

namespace simmer {

PaginatedTiersScrollView::PaginatedTiersScrollView(ScrollView& view, std::vector<UIElement*> sections)
    : _view(view), _sections(std::move(sections)) {}

float PaginatedTiersScrollView::SectionSize() const {
    if (_sections.size() < 2) {
        return 0.0f;
    }
    // Row positions are read below, so pending layout has to be applied first.
    _view.EnsureLayout();
    return std::abs(_sections[1]->Rect().y - _sections[0]->Rect().y);
}

void PaginatedTiersScrollView::ScrollTo(int index) {
    if (index < 0 || index >= static_cast<int>(_sections.size()) || _scrolling) {
        return;
    }
    _pending = index;
}

void PaginatedTiersScrollView::Begin(int index) {
    const float section = SectionSize();
    if (section <= 0.0f) {
        return;
    }
    // The tier before the current one stays in sight above it.
    const float wanted = section * static_cast<float>(std::max(index - 1, 0));
    _from = _view.ScrollOffset().y;
    _to = std::clamp(wanted, 0.0f, _view.MaxOffset().y);
    // With rows 266 apart and a speed of 2, three sections take 798 / 266 / 2 = 1.5 s. A distance
    // of zero starts no glide, which also keeps Update() from dividing by zero.
    _duration = std::abs(_to - _from) / section / scrollSpeed;
    _elapsed = 0.0f;
    _scrolling = _duration > 0.0f;
}

void PaginatedTiersScrollView::Update(float deltaTime) {
    if (_pending >= 0 && !_scrolling && _view.IsActiveInHierarchy()) {
        const int index = _pending;
        _pending = -1;
        Begin(index);
    }
    if (!_scrolling) {
        return;
    }
    if (_view.IsDragging()) {
        // The finger wins: the list stays where it is.
        _scrolling = false;
        return;
    }
    _elapsed += deltaTime;
    const float t = std::min(_elapsed / _duration, 1.0f);
    float offset = _from + (_to - _from) * t;
    if (t >= 1.0f || std::abs(_to - offset) < 0.1f * SectionSize()) {
        offset = _to;
        _scrolling = false;
    }
    // Cancels leftover scrolling motion that would compete with the offset set here.
    _view.StopMovement();
    _view.SetScrollOffset({_view.ScrollOffset().x, offset});
}

}  // namespace simmer
