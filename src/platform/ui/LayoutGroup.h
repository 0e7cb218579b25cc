#pragma once
// Layout groups place their active children one after another (a row or a column) or in a grid,
// inside padding and with spacing. Children keep their pivot (so a press punch still scales about
// their centre); the group sets their anchors, size and position. With `fitContent` the group
// also sizes itself to what it holds, which is what a scroll view's content wants.
#include "platform/ui/UIElement.h"

namespace simmer {

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutGroup : public UIElement {
public:
    using UIElement::UIElement;

    Padding padding;
    float spacing = 0.0f;
    // Where the content sits when it is smaller than the group: (0, 0) top-left ... (1, 1).
    Vec2 childAlignment{0.0f, 0.0f};

    void SetFitContent(bool fit) {
        _fitContent = fit;
        MarkLayoutDirty();
    }
    bool FitContent() const { return _fitContent; }

protected:
    bool _fitContent = false;

    // The children the group arranges, in order.
    std::vector<UIElement*> LaidOutChildren() const;
    // Gives the child this rect (layout units, relative to the group's rect).
    static void PlaceChild(UIElement& child, const RectF& local);
};

enum class LayoutAxis { Horizontal, Vertical };

// A row or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    LinearLayoutGroup(std::string name, LayoutAxis axis) : LayoutGroup(std::move(name)), _axis(axis) {}

    // Children fill the group across the axis (a column's children take its width).
    bool expandCross = true;
    // Children share the spare length along the axis equally.
    bool expandMain = false;

    Vec2 PreferredSize(float availableWidth) const override;

protected:
    void OnLayout() override;

private:
    LayoutAxis _axis;
    // Child sizes along and across the axis for a given cross room.
    std::vector<Vec2> Measure(float crossRoom) const;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    explicit HorizontalLayoutGroup(std::string name = {})
        : LinearLayoutGroup(std::move(name), LayoutAxis::Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    explicit VerticalLayoutGroup(std::string name = {}) : LinearLayoutGroup(std::move(name), LayoutAxis::Vertical) {}
};

// Fixed-size cells, left to right then top to bottom. `columns` 0 fits as many as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    explicit GridLayoutGroup(std::string name = {}) : LayoutGroup(std::move(name)) {}

    Vec2 cellSize{200.0f, 200.0f};
    Vec2 cellSpacing{20.0f, 20.0f};
    int columns = 0;

    // Columns used for this width.
    int ColumnsFor(float width) const;
    Vec2 PreferredSize(float availableWidth) const override;

protected:
    void OnLayout() override;
};

}  // namespace simmer
