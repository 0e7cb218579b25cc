#pragma once
// ByteBrew progression events of the levels: started, completed and failed in the "BasicLevels"
// environment, the stage being the 1-based level number.
#include "utilities/Event.h"

namespace simmer {

class Analytics;

class ByteBrewProgression {
public:
    explicit ByteBrewProgression(Analytics& analytics);

private:
    Analytics& _analytics;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
