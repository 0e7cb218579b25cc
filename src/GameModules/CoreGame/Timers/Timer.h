#pragma once
// A countdown that runs on game time, one frame at a time, for screens that show "time left" on
// their own: it announces every new remaining span and, once at zero, that it expired.
#include <chrono>
#include <string_view>

#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer::CoreGame::Timers {

using TimeSpan = std::chrono::duration<double>;

class Timer : public Component {
public:
    static constexpr std::string_view ReachedZeroMessage = "Timer reached zero!";

    void Play() { _isPause = false; }
    void Pause() { _isPause = true; }
    void SetDurationSec(int seconds) { _currentTime = TimeSpan(seconds); }
    void SetDurationMin(int minutes) { _currentTime = TimeSpan(60.0 * minutes); }
    void SetDuration(TimeSpan span) { _currentTime = span; }

    bool IsPaused() const { return _isPause; }
    TimeSpan Remaining() const { return _currentTime; }

    // The minutes and seconds parts of the remaining time, copied every frame.
    int min = 0;
    int sec = 0;

    Event<> OnExpire;
    Event<TimeSpan> OnDisplay;

    // One frame of `deltaTime` seconds (the engine calls it; tests too).
    void Update(float deltaTime) override;

private:
    bool _isPause = true;
    TimeSpan _currentTime{0.0};
};

}  // namespace simmer::CoreGame::Timers
