/*
 * Drives the scale of a whole board from a single progress value. The constructor builds a
 * timetable in seconds and divides it by its total; Start resets the tiles and runs one tween from
 * 0 to 1, whose every step goes through Apply. Tiles and times are matched by index alone, so the
 * board's sorted order must agree with the order in which the timetable is built. A separate
 * counter walks down the layer ids to reveal the looks.
 */
#include "puzzle/spawn/OptimisedTilesSimpleScaleTweenCase.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/engine/Transform.h"
#include "puzzle/board/IBoardTile.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/tiles/TileBehavior.h"

namespace simmer {

namespace {
void SetScale(IBoardTile* tile, float scale) {
    if (auto* t = dynamic_cast<TileBehavior*>(tile)) {
        t->GetTransform().SetLocalScale(scale);
    }
}
}  // namespace

// With scaleTime 0.3, elementDelay 0.1 and layerDelay 0.2, a bottom layer with two occupied
// columns starts them at 0 and 0.1 and is revealed at 0.2; the next layer starts at 0.4.
OptimisedTilesSimpleScaleTweenCase::Timetable OptimisedTilesSimpleScaleTweenCase::BuildTimetable(
    const LevelRepresentation& board, float scaleTime, float elementDelay, float layerDelay) {
    Timetable times;
    const LayersMatrix& layers = board.Layers();
    times.layerRevealTimes.assign(static_cast<std::size_t>(std::max(0, layers.Count())), 0.0f);
    float t = 0.0f;
    for (std::int32_t l = layers.Count() - 1; l >= 0; --l) {
        const LayerGrid& grid = layers[l];
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            bool any = false;
            for (std::int32_t y = 0; y < grid.Height(); ++y) {
                if (board.GetTile({x, y, l}) != nullptr) {
                    times.startTimes.push_back(t);
                    times.endTimes.push_back(t + scaleTime);
                    any = true;
                }
            }
            // An empty column takes no time, so gaps in a layer cause no pause.
            if (any) {
                t += elementDelay;
            }
        }
        times.layerRevealTimes[static_cast<std::size_t>(l)] = t;
        t += layerDelay;
    }
    // Only tile ends count towards the total. A reveal time can lie beyond it when elementDelay
    // exceeds scaleTime, and that layer is then left to the completion callback.
    for (float end : times.endTimes) {
        times.total = std::max(times.total, end);
    }
    return times;
}

OptimisedTilesSimpleScaleTweenCase::OptimisedTilesSimpleScaleTweenCase(LevelRepresentation& board, float scaleTime,
                                                                       float elementDelay, float layerDelay)
    : _board(board), _sorted(board.GetSortedTiles()) {
    _timetable = BuildTimetable(board, scaleTime, elementDelay, layerDelay);
    const float total = _timetable.total;
    // An empty board has a total of 0 and must not be divided by it.
    if (total > 0.0f) {
        for (auto* list : {&_timetable.startTimes, &_timetable.endTimes, &_timetable.layerRevealTimes}) {
            for (float& v : *list) {
                v /= total;
            }
        }
    }
}

void OptimisedTilesSimpleScaleTweenCase::Reveal(int layer) {
    for (IBoardTile* tile : _board.Tiles()) {
        const ElementPosition& p = tile->GetElementPosition();
        if (p.layerId == layer) {
            tile->SetState(_board.IsTileUnconcealed(p), true);
        }
    }
}

void OptimisedTilesSimpleScaleTweenCase::Apply(float p) {
    const std::size_t n = std::min({_sorted.size(), _timetable.startTimes.size(), _timetable.endTimes.size()});
    for (std::size_t k = 0; k < n; ++k) {
        const float start = _timetable.startTimes[k];
        const float span = _timetable.endTimes[k] - start;
        // A tile with start 0.25 and end 0.75 is at f = 0.5 when p is 0.5. A zero span becomes a
        // plain step at the start time instead of a division by zero.
        const float f = span > 0.0f ? std::clamp((p - start) / span, 0.0f, 1.0f) : (p >= start ? 1.0f : 0.0f);
        // The clamp holds the time fraction, not the eased value, so an ease that overshoots can
        // take a tile past full scale for a while.
        SetScale(_sorted[k], StartScale + (1.0f - StartScale) * _ease(f));
    }
    // At most one layer per frame, from the bottom up.
    if (_nextLayer >= 0 && p >= _timetable.layerRevealTimes[static_cast<std::size_t>(_nextLayer)]) {
        Reveal(_nextLayer);
        --_nextLayer;
    }
}

void OptimisedTilesSimpleScaleTweenCase::Start(EaseFunction ease, std::function<void()> onComplete) {
    // The earlier tween has to stop first, because its steps read the ease and layer counter that
    // are replaced below.
    _tween.Stop();
    _ease = std::move(ease);
    for (IBoardTile* tile : _sorted) {
        SetScale(tile, 0.0f);
        tile->SetState(false, false);
    }
    _nextLayer = _board.Layers().Count() - 1;
    // The callbacks hold a bare this pointer, so the object must outlive the tween; the destructor
    // stops it for that reason.
    _tween = Services()
                 .tweens->Float(0.0f, 1.0f, _timetable.total, [this](float p) { Apply(p); })
                 .OnComplete([this, onComplete = std::move(onComplete)] {
                     for (IBoardTile* tile : _sorted) {
                         SetScale(tile, 1.0f);
                     }
                     // Layers still waiting for their frame take their looks now.
                     while (_nextLayer >= 0) {
                         Reveal(_nextLayer--);
                     }
                     if (onComplete) {
                         onComplete();
                     }
                 });
}

}  // namespace simmer
