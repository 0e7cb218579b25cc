#pragma once
// Remembers when the last ad of each kind was shown (date values in the preferences store), so the
// developer report can tell whether a run ended during an ad.
#include <string_view>

#include "MobileTools/SDK/Applovin/AdsType.h"
#include "save/TimeSpan.h"
#include "utilities/Event.h"

namespace simmer {

class ApplovinTime {
public:
    static constexpr std::string_view InterKey = "Inter Ads Display Time";
    static constexpr std::string_view RewardedKey = "Rewarded Ads Display Time";

    // Records the moment every time one of the events fires.
    void Register(Event<>& onShowInter, Event<>& onShowRewarded);
    // Time since the stored moment of this kind (zero when none is stored).
    static TimeSpan TimeSinceLastWatch(AdsType lastAdsShowed);

private:
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
