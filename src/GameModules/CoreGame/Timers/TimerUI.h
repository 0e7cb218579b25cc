#pragma once
// Shows a Timer: the remaining time as "mm:ss", or "hh:mm:ss" from one hour on, in its timer
// container; or the full container instead (for "nothing to wait for").
#include <string>

#include "GameModules/CoreGame/Timers/Timer.h"
#include "platform/ui/UIElement.h"

namespace simmer {
class Label;
}  // namespace simmer

namespace simmer::CoreGame::Timers {

class TimerUI : public UIElement {
public:
    explicit TimerUI(std::string name = "Timer");

    // Follows the timer's display from now on.
    void BoundToTimer(Timer& timer);
    // Writes the span and switches to the timer container. Only the hours part counts: whole
    // days are not shown.
    void DisplayTime(TimeSpan span);
    void DisplayMode();
    void FullMode();

    static std::string Format(TimeSpan span);

    Label* txt = nullptr;
    UIElement* timerContainer = nullptr;
    UIElement* fullContainer = nullptr;
    Timer* timer = nullptr;

private:
    Subscription _display;
};

}  // namespace simmer::CoreGame::Timers
