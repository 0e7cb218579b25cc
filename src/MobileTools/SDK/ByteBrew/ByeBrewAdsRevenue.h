#pragma once
// ByteBrew ad events: an interstitial displayed and a rewarded ad's revenue, with network, ad unit
// and revenue. A notification within 1 s of the previous one of either kind (sent or not) is
// dropped.
#include "utilities/Event.h"
#include "utilities/GameTime.h"

namespace simmer {

class Analytics;
class IAdMediation;
struct AdInfo;
enum class ByteBrewAdType;

class ByeBrewAdsRevenue {
public:
    static constexpr double DropWithinSeconds = 1.0;

    ByeBrewAdsRevenue(Analytics& analytics, IAdMediation& ads, const GameTime& time);

private:
    void Report(ByteBrewAdType type, const AdInfo& info);

    Analytics& _analytics;
    const GameTime& _time;
    double _lastCallback = -1e9;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
