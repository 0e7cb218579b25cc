#include "MobileTools/SDK/Facebook/FacebookController.h"

#include <cmath>

#include <fmt/format.h>

#include "MobileTools/SDK/Analytics.h"
#include "platform/services/ads/IAdMediation.h"
#include "utilities/Log.h"

namespace simmer {

FacebookController::FacebookController(Analytics& analytics, IAdMediation& ads) : _analytics(analytics) {
    // The desktop client is always initialised, so starting happens at once.
    _analytics.FacebookEvent(AppOpenEvent);
    Log::Info(AppOpenMessage);
    _subscriptions += ads.interstitial.onRevenuePaid.Subscribe(
        [this](const std::string&, const AdInfo& info) { InterstitialRevenue(info.revenue); });
    _subscriptions += ads.rewarded.onRevenuePaid.Subscribe(
        [this](const std::string&, const AdInfo& info) { RewardedRevenue(info.revenue); });
}

double FacebookController::Bucket(double amount) const {
    if (_thresholds.empty()) {
        return 0.0;
    }
    double best = _thresholds.front();
    for (double t : _thresholds) {
        if (std::abs(t - amount) < std::abs(best - amount)) {
            best = t;
        }
    }
    return best;
}

std::string FacebookController::EventName(double threshold) {
    // Shortest round-trip text, the way invariant culture writes 0.5 or 10.
    std::string text = fmt::format("{}", threshold);
    for (char& c : text) {
        if (c == '.') {
            c = '_';
        }
    }
    return "ad_revenue_" + text + "_usd";
}

void FacebookController::InterstitialRevenue(double revenue) {
    _analytics.FacebookEvent(EventName(Bucket(revenue)));
}

void FacebookController::RewardedRevenue(double revenue) {
    const std::string name = EventName(Bucket(revenue * testMult));
    Log::Info(fmt::format("Actual revenue: {}\nFacebook revenue to send: {}", revenue, name));
    _analytics.FacebookEvent(name);
}

}  // namespace simmer
