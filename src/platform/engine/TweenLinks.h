#pragma once
// Tweens tied to a scene object or component: stopped together when their target is destroyed, so
// neither a frame's setter nor a completion callback ever runs on a dead target.
#include <algorithm>
#include <vector>

#include "utilities/Tween.h"

namespace simmer {

class TweenLinks {
public:
    void Add(TweenHandle handle) {
        // Finished tweens are dropped as new ones come, so a long-lived object's list stays short.
        if (_handles.size() >= PruneAt) {
            std::erase_if(_handles, [](const TweenHandle& h) { return !h.IsActive(); });
        }
        _handles.push_back(std::move(handle));
    }
    void StopAll() {
        for (TweenHandle& h : _handles) {
            h.Stop();
        }
        _handles.clear();
    }
    // Forgets the finished tweens, and the list's memory once none is left.
    void DropFinished() {
        std::erase_if(_handles, [](const TweenHandle& h) { return !h.IsActive(); });
        if (_handles.empty()) {
            _handles.shrink_to_fit();
        }
    }
    std::size_t Size() const { return _handles.size(); }

private:
    static constexpr std::size_t PruneAt = 8;
    std::vector<TweenHandle> _handles;
};

}  // namespace simmer
