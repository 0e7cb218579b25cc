/*
 * Routes paid revenue of interstitial and rewarded ads into one handler, which thins out bursts by
 * unscaled game time and sends the rest to Firebase through Analytics.
 */
#include "MobileTools/SDK/Firebase/FirebaseAdRevenue.h"

#include "MobileTools/SDK/Analytics.h"
#include "platform/services/ads/IAdMediation.h"

namespace simmer {

FirebaseAdRevenue::FirebaseAdRevenue(Analytics& analytics, IAdMediation& ads, const GameTime& time)
    : _analytics(analytics), _time(time) {
    // Both kinds share one time window: a rewarded payment 0.5 s after an interstitial one is
    // dropped.
    for (AdKindEvents* kind : {&ads.interstitial, &ads.rewarded}) {
        _subscriptions +=
            kind->onRevenuePaid.Subscribe([this](const std::string&, const AdInfo& info) { OnRevenuePaid(info); });
    }
}

void FirebaseAdRevenue::OnRevenuePaid(const AdInfo& info) {
    const double now = _time.unscaledTime;
    // A gap of exactly 1 s still counts as too soon. The far negative start value of
    // `_lastCallback` lets the first notification through.
    const bool tooSoon = now - _lastCallback <= DropWithinSeconds;
    _lastCallback = now;
    if (tooSoon) {
        return;
    }
    _analytics.FirebaseEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                               {"ad_source", info.networkName},
                                               {"ad_unit_name", info.adUnitIdentifier},
                                               {"ad_format", info.adFormat},
                                               {"value", info.revenue},
                                               {"currency", std::string("USD")}});
}

}  // namespace simmer
