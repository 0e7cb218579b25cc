#pragma once
// One tween that grows a whole list of tiles from 0.01 to full scale, each after its own random
// delay in [minDelay, maxDelay]. Used by the shuffle power-up and the shuffle spawn animation.
#include <functional>
#include <vector>

#include "utilities/Easing.h"
#include "utilities/Tween.h"

namespace simmer {

class TileBehavior;

class OptimisedTilesScaleTweenCase {
public:
    static constexpr float StartScale = 0.01f;

    // Draws the delays now: T = max delay + scaleDuration, each delay kept as a fraction of T.
    OptimisedTilesScaleTweenCase(std::vector<TileBehavior*> tiles, float scaleDuration, float minDelay, float maxDelay);
    ~OptimisedTilesScaleTweenCase() { Stop(); }
    OptimisedTilesScaleTweenCase(const OptimisedTilesScaleTweenCase&) = delete;
    OptimisedTilesScaleTweenCase& operator=(const OptimisedTilesScaleTweenCase&) = delete;

    // Runs over TotalTime() seconds; onComplete once at the end, after every tile is at scale 1.
    void Start(EaseFunction ease, std::function<void()> onComplete);
    // Stops without completing (tiles keep their scale).
    void Stop() { _tween.Stop(); }
    bool IsActive() const { return _tween.IsActive(); }

    // Every tile's scale at progress p in [0, 1].
    void Apply(float p) const;
    float TotalTime() const { return _total; }
    const std::vector<float>& Delays() const { return _delays; }

private:
    std::vector<TileBehavior*> _tiles;
    std::vector<float> _delays;
    float _scaleDuration;
    float _total = 0.0f;
    EaseFunction _ease;
    TweenHandle _tween;

    void Finish() const;
};

}  // namespace simmer
