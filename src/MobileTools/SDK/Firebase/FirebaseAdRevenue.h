#pragma once
// "ad_impression" for every revenue-paid notification of the mediation service; a notification
// within 1 s of the previous one (sent or not) is dropped, so a burst counts once.
#include "utilities/Event.h"
#include "utilities/GameTime.h"

namespace simmer {

class Analytics;
class IAdMediation;
struct AdInfo;

class FirebaseAdRevenue {
public:
    static constexpr double DropWithinSeconds = 1.0;

    FirebaseAdRevenue(Analytics& analytics, IAdMediation& ads, const GameTime& time);
    void OnRevenuePaid(const AdInfo& info);

private:
    Analytics& _analytics;
    const GameTime& _time;
    double _lastCallback = -1e9;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
