#pragma once
// Facebook app events: the app-open event when created, then one "ad_revenue_{bucket}_usd" event
// per interstitial or rewarded revenue, the bucket being the revenue threshold nearest to the
// amount (rewarded revenue counts `testMult` times). Nothing is sent before the client is ready.
#include <memory>
#include <string>
#include <vector>

#include "utilities/Event.h"

namespace simmer {

class Analytics;
class IAdMediation;
class IFacebookClient;
struct GameTime;

class FacebookController {
public:
    static constexpr const char* AppOpenEvent = "fb_mobile_activate_app";
    static constexpr const char* AppOpenMessage = "Facebook App Open event sent.";
    static constexpr const char* InitFailedMessage = "Failed to initialize Facebook SDK.";

    std::vector<double> _thresholds{0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1,
                                    1.5, 2,   2.5, 3,   3.5, 4,   4.5, 5,   10,  20,  50};
    double testMult = 10;

    // Starts at once when the client is initialised (or there is none); otherwise initialises it
    // first, its hide callback switching the game's time scale.
    FacebookController(Analytics& analytics, IAdMediation& ads, IFacebookClient* client = nullptr,
                       GameTime* time = nullptr);

    // The nearest threshold; on a tie the earlier one.
    double Bucket(double amount) const;
    // "ad_revenue_" + the threshold with "." as "_" + "_usd".
    static std::string EventName(double threshold);
    void InterstitialRevenue(double revenue);
    void RewardedRevenue(double revenue);

private:
    // The app-open event, then the revenue events.
    void Start();
    Analytics& _analytics;
    IAdMediation& _ads;
    SubscriptionBag _subscriptions;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
