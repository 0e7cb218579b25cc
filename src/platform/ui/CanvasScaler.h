#pragma once
// Maps the reference resolution onto the output: one factor from the width ratio, the height ratio,
// or a blend of the two in log space (0 = match width, 1 = match height).
#include <algorithm>
#include <cmath>

#include "platform/render/ViewFit.h"
#include "utilities/Math.h"

namespace simmer {

struct CanvasScaler {
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // Chooses the match from each output's shape by the portrait rule (a resized window follows).
    bool portraitRule = false;

    // The game's portrait rule: screens wider than 9:16 (tablets) match height, so the full
    // reference height stays on screen; phones match width. The same shape as ViewFit::Fill.
    static CanvasScaler ForPortrait(Vec2 outputSize = {}) {
        CanvasScaler s;
        s.portraitRule = true;
        s.matchWidthOrHeight = ViewFit::IsTablet(outputSize) ? 1.0f : 0.0f;
        return s;
    }

    // Output pixels per canvas unit for an output of this size; 1 for a degenerate output.
    float ScaleFactor(Vec2 outputSize) const {
        if (outputSize.x <= 0 || outputSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
            return 1.0f;
        }
        const float match =
            portraitRule ? (ViewFit::IsTablet(outputSize) ? 1.0f : 0.0f) : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logW = std::log2(outputSize.x / referenceResolution.x);
        const float logH = std::log2(outputSize.y / referenceResolution.y);
        return std::exp2(logW + (logH - logW) * match);
    }
};

}  // namespace simmer
