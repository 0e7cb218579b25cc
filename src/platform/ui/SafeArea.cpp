/*
 * Lays the element out on its canvas's safe rect, or the parent's rect without a canvas.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ui/Canvas.h"

namespace simmer {

RectF SafeArea::ComputeLayoutRect(const RectF& parentRect) const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->SafeRect() : parentRect;
}

}  // namespace simmer
