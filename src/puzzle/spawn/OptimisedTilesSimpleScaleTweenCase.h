#pragma once
// One tween that grows a whole board layer by layer, column by column: each column starts
// `elementDelay` after the previous one, each layer `layerDelay` after the previous layer, and a
// layer's tiles take their covered or uncovered look once the layer is revealed.
#include <functional>
#include <vector>

#include "utilities/Easing.h"
#include "utilities/Tween.h"

namespace simmer {

class IBoardTile;
class LevelRepresentation;

class OptimisedTilesSimpleScaleTweenCase {
public:
    static constexpr float StartScale = 0.01f;

    // The times in seconds, before they are divided by the total: one start and end per tile in
    // timetable order, one reveal per layer (index = layer id).
    struct Timetable {
        std::vector<float> startTimes;
        std::vector<float> endTimes;
        std::vector<float> layerRevealTimes;
        float total = 0.0f;
    };
    static Timetable BuildTimetable(const LevelRepresentation& board, float scaleTime, float elementDelay,
                                    float layerDelay);

    OptimisedTilesSimpleScaleTweenCase(LevelRepresentation& board, float scaleTime, float elementDelay,
                                       float layerDelay);
    ~OptimisedTilesSimpleScaleTweenCase() { Stop(); }
    OptimisedTilesSimpleScaleTweenCase(const OptimisedTilesSimpleScaleTweenCase&) = delete;
    OptimisedTilesSimpleScaleTweenCase& operator=(const OptimisedTilesSimpleScaleTweenCase&) = delete;

    // Sets every tile to scale 0 and dimmed, then grows them over TotalTime() seconds; onComplete
    // once at the end with every tile at full scale and its look set.
    void Start(EaseFunction ease, std::function<void()> onComplete);
    void Stop() { _tween.Stop(); }
    bool IsActive() const { return _tween.IsActive(); }
    // One frame of the tween at progress p in [0, 1].
    void Apply(float p);
    float TotalTime() const { return _timetable.total; }
    const Timetable& Times() const { return _timetable; }
    int NextLayerToReveal() const { return _nextLayer; }

private:
    LevelRepresentation& _board;
    std::vector<IBoardTile*> _sorted;
    Timetable _timetable;  // normalised once built
    EaseFunction _ease;
    int _nextLayer = -1;
    TweenHandle _tween;

    void Reveal(int layer);
};

}  // namespace simmer
