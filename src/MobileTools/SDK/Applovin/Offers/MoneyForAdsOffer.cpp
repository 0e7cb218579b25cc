/*
 * Requests a rewarded ad with the error message enabled and passes the coins on only if the answer
 * is true; without a manager nothing happens.
 */
#include "MobileTools/SDK/Applovin/Offers/MoneyForAdsOffer.h"

#include "shell/flow/AdsManager.h"

namespace simmer {

void MoneyForAdsOffer::Click(AdsManager* ads, TimedOffer::Grant grant) {
    if (ads == nullptr) {
        return;
    }
    ads->ShowRewardBasedVideo(
        [amount = coinsAmount, grant = std::move(grant)](bool watched) {
            if (watched && grant) {
                grant(CurrencyType::Coins, amount);
            }
        },
        true);
}

}  // namespace simmer
