/*
 * Drives many tile scales from one progress tween. The constructor fixes the random delays, Apply
 * turns progress into a scale per tile, and Finish sets the exact end state before the completion
 * runs. The tile pointers are not owned and must stay valid while the tween is active.
 */
#include "puzzle/powerups/OptimisedTilesScaleTweenCase.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/engine/Transform.h"
#include "puzzle/tiles/TileBehavior.h"
#include "utilities/Random.h"

namespace simmer {

OptimisedTilesScaleTweenCase::OptimisedTilesScaleTweenCase(std::vector<TileBehavior*> tiles, float scaleDuration,
                                                           float minDelay, float maxDelay)
    : _tiles(std::move(tiles)), _scaleDuration(scaleDuration) {
    Random& random = *Services().random;
    float longest = 0.0f;
    _delays.reserve(_tiles.size());
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        _delays.push_back(random.Range(minDelay, maxDelay));
        longest = std::max(longest, _delays.back());
    }
    // Delays 0.1 and 0.2 with duration 0.3 give a total of 0.5 and fractions 0.2 and 0.4; in Apply
    // the second tile then grows from p = 0.4 to 0.7.
    _total = longest + scaleDuration;
    for (float& d : _delays) {
        d = _total > 0.0f ? d / _total : 0.0f;
    }
}

void OptimisedTilesScaleTweenCase::Apply(float p) const {
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // The duration is used as a fraction of the progress, as the animation was tuned with.
        const float f = _scaleDuration > 0.0f ? std::clamp((p - _delays[i]) / _scaleDuration, 0.0f, 1.0f) : 1.0f;
        const float s = StartScale + (1.0f - StartScale) * _ease(f);
        _tiles[i]->GetTransform().SetLocalScale(s);
    }
}

// Needed once the total exceeds one second: with duration 1 and longest delay 1, that tile starts
// at p = 0.5 and is only halfway at p = 1.
void OptimisedTilesScaleTweenCase::Finish() const {
    for (TileBehavior* tile : _tiles) {
        tile->GetTransform().SetLocalScale(1.0f);
    }
}

void OptimisedTilesScaleTweenCase::Start(EaseFunction ease, std::function<void()> onComplete) {
    _tween.Stop();
    _ease = std::move(ease);
    // Sets the starting scales now, without waiting for the tween's first update.
    Apply(0.0f);
    _tween = Services()
                 .tweens->Float(0.0f, 1.0f, _total, [this](float p) { Apply(p); })
                 .OnComplete([this, onComplete = std::move(onComplete)] {
                     Finish();
                     if (onComplete) {
                         onComplete();
                     }
                 });
}

}  // namespace simmer
