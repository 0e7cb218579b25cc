#pragma once
// Coins for a watched rewarded ad, asked for through the advertisement manager: granted only when
// the manager reports the reward earned.
#include <cstdint>

#include "MobileTools/SDK/Applovin/Offers/TimedOffer.h"

namespace simmer {

class MoneyForAdsOffer {
public:
    explicit MoneyForAdsOffer(std::int32_t coinsAmount = 50) : coinsAmount(coinsAmount) {}

    // `grant` runs (on the main thread, a frame later) only when the ad was watched.
    void Click(AdsManager* ads, TimedOffer::Grant grant);

    std::int32_t coinsAmount;
};

}  // namespace simmer
