/*
 * Sends the app-open event and then subscribes to paid ad revenue, either straight from the
 * constructor or from the client's initialisation answer. Each amount is matched to the nearest
 * entry of the threshold list, and the event name built from that entry goes to Analytics, so the
 * name alone carries the amount. After a failed initialisation there are no subscriptions and no
 * events.
 */
#include "MobileTools/SDK/Facebook/FacebookController.h"

#include <cmath>

#include <fmt/format.h>

#include "MobileTools/SDK/Analytics.h"
#include "platform/services/ads/IAdMediation.h"
#include "platform/services/analytics/IFacebookClient.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"

namespace simmer {

FacebookController::FacebookController(Analytics& analytics, IAdMediation& ads, IFacebookClient* client, GameTime* time)
    : _analytics(analytics), _ads(ads) {
    if (client == nullptr || client->IsInitialized()) {
        Start();
        return;
    }
    client->Init(
        [this, alive = std::weak_ptr<int>(_alive)](bool ok) {
            // The answer can come after this object is gone, when Start would touch destroyed
            // members.
            if (!alive.lock()) {
                return;
            }
            if (ok) {
                Start();
            } else {
                Log::Error(InitFailedMessage);
            }
        },
        [time](bool gameShown) {
            // Facebook's screens over the game stop it; it runs again when they go.
            if (time != nullptr) {
                time->timeScale = gameShown ? 1.0f : 0.0f;
            }
        });
}

void FacebookController::Start() {
    _analytics.FacebookEvent(AppOpenEvent);
    Log::Info(AppOpenMessage);
    _subscriptions += _ads.interstitial.onRevenuePaid.Subscribe(
        [this](const std::string&, const AdInfo& info) { InterstitialRevenue(info.revenue); });
    _subscriptions += _ads.rewarded.onRevenuePaid.Subscribe(
        [this](const std::string&, const AdInfo& info) { RewardedRevenue(info.revenue); });
}

double FacebookController::Bucket(double amount) const {
    if (_thresholds.empty()) {
        return 0.0;
    }
    double best = _thresholds.front();
    // The strict comparison keeps the earlier threshold on a tie: 7.5 is 2.5 away from both 5 and
    // 10 and gives 5. An amount past the end takes the last entry, so 80 gives 50.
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
    // With the multiplier at 10, a revenue of 0.04 is looked up as 0.4 and sent as
    // "ad_revenue_0_4_usd".
    const std::string name = EventName(Bucket(revenue * testMult));
    Log::Info(fmt::format("Actual revenue: {}\nFacebook revenue to send: {}", revenue, name));
    _analytics.FacebookEvent(name);
}

}  // namespace simmer
