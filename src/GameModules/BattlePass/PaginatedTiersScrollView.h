#pragma once
// Glides the pass's tier list to one tier: linear, `scrollSpeed` sections a second, snapping once
// within a tenth of a section. A touch during the glide stops it where it is. The section size is
// the distance between the first two sections, so it follows the authored row height and spacing.
#include <vector>

namespace simmer {

class ScrollView;
class UIElement;

class PaginatedTiersScrollView {
public:
    // `sections`: the rows of the list, first tier first.
    PaginatedTiersScrollView(ScrollView& view, std::vector<UIElement*> sections);

    float scrollSpeed = 2.0f;

    // Ignored for an index outside the sections or while a glide runs. Until the list has been
    // laid out (it may be hidden) the request waits.
    void ScrollTo(int index);
    void Update(float deltaTime);
    bool IsScrolling() const { return _scrolling; }
    float SectionSize() const;

private:
    ScrollView& _view;
    std::vector<UIElement*> _sections;
    bool _scrolling = false;
    int _pending = -1;
    float _from = 0.0f;
    float _to = 0.0f;
    float _elapsed = 0.0f;
    float _duration = 0.0f;

    void Begin(int index);
};

}  // namespace simmer
