/*
 * Shows a countdown in one of two containers that take turns being visible. Once bound, each
 * OnDisplay from the timer runs through DisplayTime, which writes the text and brings the timer
 * container back.
 */
#include "GameModules/CoreGame/Timers/TimerUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/Label.h"

namespace simmer::CoreGame::Timers {

TimerUI::TimerUI(std::string name) : UIElement(std::move(name)) {
    timerContainer = &AddChild<UIElement>("TimerContainer");
    timerContainer->Stretch();
    txt = &timerContainer->AddChild<Label>("Text");
    txt->Stretch();
    fullContainer = &AddChild<UIElement>("FullContainer");
    fullContainer->Stretch();
    fullContainer->SetActive(false);
}

void TimerUI::BoundToTimer(Timer& bound) {
    timer = &bound;
    _display = bound.OnDisplay.Subscribe([this](TimeSpan span) { DisplayTime(span); });
}

// Fractions are cut and negative spans read as zero: 3725.9 seconds gives "01:02:05", and 25 hours
// gives "01:00:00".
std::string TimerUI::Format(TimeSpan span) {
    const auto whole = static_cast<long long>(std::max(0.0, span.count()));
    const long long hours = whole / 3600 % 24;
    const std::string hoursText = hours > 0 ? fmt::format("{:02}:", hours) : std::string();
    return fmt::format("{}{:02}:{:02}", hoursText, whole / 60 % 60, whole % 60);
}

void TimerUI::DisplayTime(TimeSpan span) {
    txt->SetText(Format(span));
    DisplayMode();
}

void TimerUI::DisplayMode() {
    fullContainer->SetActive(false);
    timerContainer->SetActive(true);
}

// Holds until the next DisplayTime, so a bound timer that is still running switches back on its
// next frame.
void TimerUI::FullMode() {
    fullContainer->SetActive(true);
    timerContainer->SetActive(false);
}

}  // namespace simmer::CoreGame::Timers
