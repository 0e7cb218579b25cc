/*
 * Stores the local time at which each ad kind is shown and measures the time since. The keys are
 * fixed and the reading is static, so a later run can ask without calling Register.
 */
#include "MobileTools/SDK/Applovin/ApplovinTime.h"

#include "save/DateUtils.h"

namespace simmer {

void ApplovinTime::Register(Event<>& onShowInter, Event<>& onShowRewarded) {
    _subscriptions += onShowInter.Subscribe([] { DateUtils::Save(InterKey, DateUtils::LocalNow()); });
    _subscriptions += onShowRewarded.Subscribe([] { DateUtils::Save(RewardedKey, DateUtils::LocalNow()); });
}

TimeSpan ApplovinTime::TimeSinceLastWatch(AdsType lastAdsShowed) {
    return DateUtils::TimeSince(lastAdsShowed == AdsType::Interstitial ? InterKey : RewardedKey);
}

}  // namespace simmer
