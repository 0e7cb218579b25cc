/*
 * Adds up frame time while running and formats it as a clock text for the attached label.
 */
#include "shell/screens/LevelTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ui/Label.h"
#include "utilities/Log.h"

namespace simmer {

void LevelTimer::Stop() {
    // The timer keeps its value, so it can still be read afterwards or continued with Play().
    stop = true;
    Log::Info(fmt::format("{}{} seconds", CompletedMessage, timer));
}

void LevelTimer::Update(float deltaTime) {
    if (stop) {
        return;
    }
    timer += deltaTime;
    if (_label != nullptr) {
        _label->SetText(GetTime());
    }
}

std::string LevelTimer::GetTime() const {
    // Whole seconds of t + 1, so 59.5 s reads 01:00.
    const auto total = static_cast<long long>(std::floor(static_cast<double>(timer) + 1.0));
    // Minutes are not split into hours: 3725 s reads 62:06.
    const long long minutes = total / 60;
    const long long seconds = total % 60;
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace simmer
