/*
 * Reports completed and failed levels to Firebase. A completion is sent at once, while a failure
 * waits until Update sees its delay pass. Update also supplies the clock for both, so its times
 * must come from the same clock as the constructor's.
 */
#include "MobileTools/SDK/Firebase/FirebaseLevelEvents.h"

#include <cmath>

#include "MobileTools/SDK/Analytics.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

FirebaseLevelEvents::FirebaseLevelEvents(Analytics& analytics, double now)
    : _analytics(analytics), _createdAt(now), _now(now) {
    _subscriptions += LevelController::OnLevelComplete.Subscribe([this](int level) { LevelComplete(level); });
    _subscriptions += LevelController::OnLevelFail.Subscribe([this](int) { Lose(); });
}

void FirebaseLevelEvents::LevelComplete(int levelIndex) {
    _analytics.FirebaseEvent("Complete_level_" + std::to_string(levelIndex + 1));
    // Whole seconds from this object's creation to the latest Update: 12.7 becomes 12.
    const auto seconds = static_cast<std::int64_t>(std::floor(_now - _createdAt));
    _analytics.FirebaseEvent("LevelCompleteTime", {{"Number", std::int64_t{0}}, {"Number", seconds}});
}

void FirebaseLevelEvents::Lose() {
    // A second failure within the delay still reports once per failure: the earlier one goes now.
    if (_failAt >= 0.0) {
        _analytics.FirebaseEvent("FailsPerLevel", {{"Number", std::int64_t{0}}, {"LevelFails", std::int64_t{0}}});
    }
    // Only one failure can wait at a time, and a new one starts the delay afresh.
    _failAt = _now + FailDelaySeconds;
}

void FirebaseLevelEvents::Update(double now) {
    _now = now;
    // A negative `_failAt` means nothing is waiting. The small tolerance keeps rounding in the sum
    // from delaying the event by another update.
    if (_failAt >= 0.0 && now + 1e-9 >= _failAt) {
        _failAt = -1.0;
        _analytics.FirebaseEvent("FailsPerLevel", {{"Number", std::int64_t{0}}, {"LevelFails", std::int64_t{0}}});
    }
}

}  // namespace simmer
