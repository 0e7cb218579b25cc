/*
 * Works out the scale and offset that carry points between reference units and output pixels. The
 * reference is either shaped after the output or given by the caller; the space left over is
 * halved into the offset, and the conversions and the bars follow from those two values.
 */
#include "platform/render/ViewFit.h"

#include <algorithm>

namespace simmer {

Vec2 ViewFit::ReferenceFor(Vec2 outputSize) {
    if (outputSize.x <= 0 || outputSize.y <= 0) {
        return ReferenceSize;
    }
    if (IsTablet(outputSize)) {
        // An output of 1200 x 1600 gets a reference of 1440 x 1920.
        return {ReferenceSize.y * outputSize.x / outputSize.y, ReferenceSize.y};
    }
    // An output of 720 x 1600 gets a reference of 1080 x 2400.
    return {ReferenceSize.x, ReferenceSize.x * outputSize.y / outputSize.x};
}

ViewFit ViewFit::Fill(Vec2 output) {
    ViewFit fit = Compute(output, ReferenceFor(output));
    // The shapes agree up to rounding; nothing is left uncovered.
    fit.offset = {};
    return fit;
}

ViewFit ViewFit::Compute(Vec2 output, Vec2 reference) {
    ViewFit fit;
    fit.output = output;
    fit.reference = reference;
    if (output.x <= 0 || output.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        // FromPixels tests for this zero before dividing.
        fit.scale = 0.0f;
        return fit;
    }
    // The smaller ratio keeps both axes inside: 1080 x 1920 in 1920 x 1920 gives scale 1 and an x
    // offset of 420.
    fit.scale = std::min(output.x / reference.x, output.y / reference.y);
    fit.offset = (output - reference * fit.scale) * 0.5f;
    return fit;
}

RectF ViewFit::ToPixels(const RectF& r) const {
    const Vec2 origin = ToPixels(Vec2{r.x, r.y});
    return {origin.x, origin.y, r.w * scale, r.h * scale};
}

Vec2 ViewFit::FromPixels(Vec2 pixel) const {
    if (scale <= 0.0f) {
        return {};
    }
    return (pixel - offset) / scale;
}

std::vector<RectF> ViewFit::Bars() const {
    std::vector<RectF> bars;
    const RectF view = Viewport();
    // Sub-pixel slivers are rounding, not bars.
    constexpr float minimum = 0.5f;
    // The tighter axis is filled completely, so bars can appear on one axis only.
    if (view.x >= minimum) {
        bars.push_back({0, 0, view.x, output.y});
        bars.push_back({view.x + view.w, 0, output.x - (view.x + view.w), output.y});
    } else if (view.y >= minimum) {
        bars.push_back({0, 0, output.x, view.y});
        bars.push_back({0, view.y + view.h, output.x, output.y - (view.y + view.h)});
    }
    return bars;
}

}  // namespace simmer
