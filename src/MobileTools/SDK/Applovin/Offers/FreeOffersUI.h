#pragma once
// The free offers page: its own coins and money counters and three offer cards (free money on a
// timer, free coins on a timer, coins for an ad). Rewards fly from the card to the counter and are
// added when they arrive.
#include <memory>
#include <string>

#include "MobileTools/SDK/Applovin/Offers/MoneyForAdsOffer.h"
#include "MobileTools/SDK/Applovin/Offers/TimedOffer.h"
#include "shell/flow/UIPage.h"
#include "utilities/Event.h"

namespace simmer {

class AdsManager;
class Button;
class FloatingCloud;
class Image;
class Label;
class UIElement;

class FreeOffersUI final : public UIPage {
public:
    static constexpr int FlyingIcons = 10;
    static constexpr float MinTimerWidth = 270.0f;

    // `ads` may be null until the advertisement manager exists (offers then grant without an ad).
    FreeOffersUI(AdsManager* ads, std::string offerPlacement);
    ~FreeOffersUI() override;

    void Initialise() override;
    void ShowAnimation() override;
    void FixedUpdate(float deltaTime) override;

    void SetAds(AdsManager* ads) { _ads = ads; }

    FreeCashTimerOffer freeCash;
    FreeMoneyTimerOffer freeMoney;
    MoneyForAdsOffer moneyForAds;

private:
    struct TimedCard {
        TimedOffer* offer = nullptr;
        Image* card = nullptr;
        Button* button = nullptr;
        Label* timer = nullptr;
        Image* adBadge = nullptr;
    };

    TimedCard BuildTimedCard(const std::string& name, TimedOffer& offer, float y);
    Image& BuildCard(const std::string& name, const char* picture, const std::string& title, std::int32_t amount,
                     float y);
    void RefreshTimedCard(TimedCard& card);
    void RefreshCounters();
    void Fly(CurrencyType currency, std::int32_t amount, const UIElement& from);

    AdsManager* _ads;
    std::string _placement;
    TimedCard _cash;
    TimedCard _money;
    Label* _coinsCounter = nullptr;
    Label* _moneyCounter = nullptr;
    FloatingCloud* _cloud = nullptr;
    SubscriptionBag _subscriptions;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
