#pragma once
// Fits the reference canvas (portrait 1080 x 1920) inside an output of any shape: one uniform
// scale, centred, with bars on the two sides (wide outputs) or above and below (tall outputs).
#include <vector>

#include "utilities/Math.h"

namespace simmer {

struct ViewFit {
    static constexpr Vec2 ReferenceSize{1080.0f, 1920.0f};

    Vec2 output;
    Vec2 reference = ReferenceSize;
    float scale = 1.0f;  // output pixels per reference unit
    Vec2 offset;         // output pixel of the reference origin

    // The largest uniform fit of `reference` inside `output`; a degenerate size gives scale 0.
    static ViewFit Compute(Vec2 output, Vec2 reference = ReferenceSize);

    Vec2 ToPixels(Vec2 referencePoint) const { return offset + referencePoint * scale; }
    RectF ToPixels(const RectF& r) const;
    // The reference point under an output pixel (points in the bars fall outside the reference).
    Vec2 FromPixels(Vec2 pixel) const;
    // The output rectangle the reference covers.
    RectF Viewport() const { return ToPixels(RectF{0, 0, reference.x, reference.y}); }
    // The uncovered output strips (none, or two of them), in output pixels.
    std::vector<RectF> Bars() const;
};

}  // namespace simmer
