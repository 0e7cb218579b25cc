#pragma once
// Maps the reference canvas onto an output. The game fills any portrait output: the reference
// keeps 1080 units across on phones (9:16 or taller, so it grows down) and 1920 units down on
// tablets (wider than 9:16, so it grows across), with one uniform scale and no bars. A fixed
// reference can still be fitted inside an output of another shape, centred between two bars.
#include <vector>

#include "utilities/Math.h"

namespace simmer {

struct ViewFit {
    static constexpr Vec2 ReferenceSize{1080.0f, 1920.0f};
    // Width over height above which a screen counts as a tablet.
    static constexpr float TabletAspect = 0.5625f;

    Vec2 output;
    Vec2 reference = ReferenceSize;
    float scale = 1.0f;  // output pixels per reference unit
    Vec2 offset;         // output pixel of the reference origin

    // Wider than 9:16 (with a little slack, so 1080 x 1920 itself is a phone).
    static bool IsTablet(Vec2 outputSize) {
        return outputSize.y > 0.0f && outputSize.x / outputSize.y > TabletAspect + 1e-6f;
    }
    // The reference shaped like `outputSize`; the fixed reference for a degenerate size.
    static Vec2 ReferenceFor(Vec2 outputSize);
    // The reference shaped like the output, covering all of it.
    static ViewFit Fill(Vec2 output);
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
