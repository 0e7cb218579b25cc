#include "GameModules/CoreGame/Timers/Timer.h"

#include <algorithm>

#include "utilities/Log.h"

namespace simmer::CoreGame::Timers {

void Timer::Update(float deltaTime) {
    const auto whole = static_cast<long long>(std::max(0.0, _currentTime.count()));
    min = static_cast<int>(whole / 60 % 60);
    sec = static_cast<int>(whole % 60);
    if (_isPause) {
        return;
    }
    if (_currentTime.count() > 0.0) {
        // The last frame lands on zero, not below it: the display never reads a negative time.
        _currentTime = std::max(TimeSpan(0.0), _currentTime - TimeSpan(deltaTime));
        OnDisplay.Raise(_currentTime);
        return;
    }
    OnExpire.Raise();
    Pause();
    Log::Warning(ReachedZeroMessage);
}

}  // namespace simmer::CoreGame::Timers
