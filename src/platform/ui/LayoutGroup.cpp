/*
 * Arranges the children of rows, columns and grids: it measures them, resizes the group if it fits
 * its content, then sets their rects through PlaceChild. PreferredSize can answer a parent in
 * mid-layout, while OnLayout works from the group's own rect. Rows and columns share one path,
 * with Main and Cross picking the coordinate for the axis. Sizes and children are paired by index,
 * so both must come from the same LaidOutChildren filter.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

namespace simmer {

std::vector<UIElement*> LayoutGroup::LaidOutChildren() const {
    std::vector<UIElement*> out;
    for (const auto& child : Children()) {
        if (child->IsActiveSelf() && !child->IgnoreLayout()) {
            out.push_back(child.get());
        }
    }
    return out;
}

// With both anchors at the origin corner, the size delta is the plain size and the position is
// where the pivot lands, so the pivot's share of the size is added. A rect at (10, 20) sized 100
// by 50 with pivot (0.5, 0.5) gives position (60, 45).
void LayoutGroup::PlaceChild(UIElement& child, const RectF& local) {
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta({local.w, local.h});
    const Vec2 pivot = child.Pivot();
    child.SetAnchoredPosition({local.x + local.w * pivot.x, local.y + local.h * pivot.y});
}

// ---- Rows and columns ---------------------------------------------------------------------------

namespace {
// Axis-neutral access: `main` is along the group's axis.
float Main(Vec2 v, LayoutAxis a) {
    return a == LayoutAxis::Horizontal ? v.x : v.y;
}
float Cross(Vec2 v, LayoutAxis a) {
    return a == LayoutAxis::Horizontal ? v.y : v.x;
}
}  // namespace

std::vector<Vec2> LinearLayoutGroup::Measure(float crossRoom) const {
    std::vector<Vec2> sizes;
    for (const UIElement* child : LaidOutChildren()) {
        // A column offers its width so labels can wrap; a row lets them take their natural width.
        const float offer = _axis == LayoutAxis::Vertical ? crossRoom : 0.0f;
        Vec2 s = child->PreferredSize(expandCross && _axis == LayoutAxis::Vertical ? crossRoom : offer);
        // This replaces the measured cross size, so OnLayout finds no cross leftover and the cross
        // alignment has no effect.
        if (expandCross) {
            if (_axis == LayoutAxis::Vertical) {
                s.x = crossRoom;
            } else {
                s.y = crossRoom;
            }
        }
        sizes.push_back(s);
    }
    return sizes;
}

Vec2 LinearLayoutGroup::PreferredSize(float availableWidth) const {
    // The group's own declared size, not its last layout rect: a parent group asks this in the
    // middle of a layout pass, before this group has been placed.
    const Vec2 own = UIElement::PreferredSize(availableWidth);
    const float width = availableWidth > 0 ? availableWidth : own.x;
    const float crossRoom =
        _axis == LayoutAxis::Vertical ? width - padding.left - padding.right : own.y - padding.top - padding.bottom;
    const std::vector<Vec2> sizes = Measure(std::max(0.0f, crossRoom));
    float main = 0.0f;
    for (const Vec2 s : sizes) {
        main += Main(s, _axis);
    }
    // There is one gap fewer than children; the empty test keeps the unsigned size from wrapping
    // below zero.
    main += spacing * static_cast<float>(sizes.empty() ? 0 : sizes.size() - 1);
    if (_axis == LayoutAxis::Horizontal) {
        return {_fitContent ? main + padding.left + padding.right : own.x, own.y};
    }
    return {width, _fitContent ? main + padding.top + padding.bottom : own.y};
}

void LinearLayoutGroup::OnLayout() {
    RectF r = Rect();
    const bool horizontal = _axis == LayoutAxis::Horizontal;
    const float crossRoom =
        std::max(0.0f, horizontal ? r.h - padding.top - padding.bottom : r.w - padding.left - padding.right);
    std::vector<Vec2> sizes = Measure(crossRoom);
    const std::vector<UIElement*> children = LaidOutChildren();

    float total = spacing * static_cast<float>(sizes.empty() ? 0 : sizes.size() - 1);
    for (const Vec2 s : sizes) {
        total += Main(s, _axis);
    }
    const float padMain = horizontal ? padding.left + padding.right : padding.top + padding.bottom;
    if (_fitContent) {
        if (horizontal) {
            SetWidth(total + padMain);
        } else {
            SetHeight(total + padMain);
        }
        // r was read before the resize, so it is refreshed and read again before mainRoom is taken
        // from it.
        RefreshRectDuringLayout();
        r = Rect();
    }
    const float mainRoom = (horizontal ? r.w : r.h) - padMain;
    // Spare length is split equally whatever the children's sizes: 500 of room and three children
    // totalling 380 add 40 to each. Setting total to mainRoom then leaves nothing for the
    // alignment to shift.
    if (expandMain && !sizes.empty() && total < mainRoom) {
        const float extra = (mainRoom - total) / static_cast<float>(sizes.size());
        for (Vec2& s : sizes) {
            (horizontal ? s.x : s.y) += extra;
        }
        total = mainRoom;
    }
    const float align = horizontal ? childAlignment.x : childAlignment.y;
    const float crossAlign = horizontal ? childAlignment.y : childAlignment.x;
    // Content longer than the room starts at the padding and runs past the far end, because the
    // leftover is clamped to zero.
    float pos = (horizontal ? padding.left : padding.top) + std::max(0.0f, mainRoom - total) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        const float crossStart = (horizontal ? padding.top : padding.left) + (crossRoom - Cross(s, _axis)) * crossAlign;
        const RectF local = horizontal ? RectF{pos, crossStart, s.x, s.y} : RectF{crossStart, pos, s.x, s.y};
        PlaceChild(*children[i], local);
        pos += Main(s, _axis) + spacing;
    }
}

// ---- Grid ---------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) {
        return columns;
    }
    // n columns need only n - 1 gaps, so one gap is added to the room before dividing. With no
    // padding, 640 of width and 200-wide cells 20 apart give 660 / 220 = 3. The small bias keeps
    // rounding error from losing a column that just fits, and the result is at least 1 because
    // callers divide by it.
    const float room = width - padding.left - padding.right + cellSpacing.x;
    const float step = cellSize.x + cellSpacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : 1;
}

Vec2 GridLayoutGroup::PreferredSize(float availableWidth) const {
    const float width = availableWidth > 0 ? availableWidth : UIElement::PreferredSize(0.0f).x;
    const int n = static_cast<int>(LaidOutChildren().size());
    const int cols = ColumnsFor(width);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows; no children give 0, leaving just the
    // padding.
    const int rows = (n + cols - 1) / cols;
    const float h = rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y : 0;
    return {width, h + padding.top + padding.bottom};
}

void GridLayoutGroup::OnLayout() {
    RectF r = Rect();
    const std::vector<UIElement*> children = LaidOutChildren();
    if (_fitContent) {
        SetHeight(PreferredSize(r.w).y);
        RefreshRectDuringLayout();
        r = Rect();
    }
    const int cols = ColumnsFor(r.w);
    // A single short row is aligned by its own width, so two 200-wide cells 20 apart count as 420
    // even where four would fit. In a taller grid, a partly filled last row starts at the same x0
    // as the rest.
    const int used = std::min(cols, static_cast<int>(children.size()));
    const float rowWidth =
        static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(0, used - 1)) * cellSpacing.x;
    const float x0 = padding.left + std::max(0.0f, r.w - padding.left - padding.right - rowWidth) * childAlignment.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        PlaceChild(*children[i],
                   {x0 + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
                    padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y});
    }
}

}  // namespace simmer
