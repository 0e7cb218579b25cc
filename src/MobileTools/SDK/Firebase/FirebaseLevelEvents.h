#pragma once
// The Firebase senders of the level: "Complete_level_{n}" at every completion, "FailsPerLevel"
// 0.1 s after a failed level (its Lose()) and "LevelCompleteTime" at a completion (its
// LevelComplete()). Both of the latter report 0 in "Number"; the completion time adds the whole
// seconds since the sender was created as a second "Number".
#include "utilities/Event.h"

namespace simmer {

class Analytics;

class FirebaseLevelEvents {
public:
    static constexpr double FailDelaySeconds = 0.1;

    // Listens to the level controller's events from now on; `now` is game time in seconds.
    FirebaseLevelEvents(Analytics& analytics, double now);

    void LevelComplete(int levelIndex);
    void Lose();
    // Sends a delayed fail report once its moment has come.
    void Update(double now);

private:
    Analytics& _analytics;
    double _createdAt;
    double _now;
    double _failAt = -1.0;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
