#pragma once
// The Adjust senders of the level: the per-level token of the completed level (none for a level
// without a row) and ClearCacheData's one token for every completed level.
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class Analytics;

class AdjustLevelComplete {
public:
    explicit AdjustLevelComplete(Analytics& analytics);
    void LevelComplete(int levelIndex);

private:
    Analytics& _analytics;
    Subscription _subscription;
};

class ClearCacheData {
public:
    // Init(): starts listening (the mobile toolkit calls it).
    explicit ClearCacheData(Analytics& analytics);

private:
    Analytics& _analytics;
    Subscription _subscription;
};

}  // namespace simmer
