/*
 * Both subscriptions lead into one Report, which measures the gap to the previous notification in
 * unscaled game time and hands the ad to Analytics when the gap is long enough.
 */
#include "MobileTools/SDK/ByteBrew/ByeBrewAdsRevenue.h"

#include "MobileTools/SDK/Analytics.h"
#include "platform/services/ads/IAdMediation.h"

namespace simmer {

ByeBrewAdsRevenue::ByeBrewAdsRevenue(Analytics& analytics, IAdMediation& ads, const GameTime& time)
    : _analytics(analytics), _time(time) {
    _subscriptions += ads.interstitial.onDisplayed.Subscribe(
        [this](const std::string&, const AdInfo& info) { Report(ByteBrewAdType::Interstitial, info); });
    _subscriptions += ads.rewarded.onRevenuePaid.Subscribe(
        [this](const std::string&, const AdInfo& info) { Report(ByteBrewAdType::Rewarded, info); });
}

void ByeBrewAdsRevenue::Report(ByteBrewAdType type, const AdInfo& info) {
    const double now = _time.unscaledTime;
    const bool tooSoon = now - _lastCallback <= DropWithinSeconds;
    // Stored for dropped notifications too: with calls at 0, 0.8 and 1.6 s, only the first is
    // sent.
    _lastCallback = now;
    if (!tooSoon) {
        _analytics.ByteBrewAd(type, info.networkName, info.adUnitIdentifier, info.revenue);
    }
}

}  // namespace simmer
