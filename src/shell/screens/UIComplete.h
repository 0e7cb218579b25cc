#pragma once
// The level-complete screen: the time taken, the coins of the level and the money per level
// counted up and flown into their counters, an optional doubling by a rewarded ad, and the way on
// (next level, or home with the level's life given back).
#include <functional>
#include <string_view>

#include "shell/flow/UIPage.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class CurrencyCounter;
class FloatingCloud;
class Image;
class Label;

class UIComplete : public UIPage {
public:
    static constexpr std::string_view TimeText = "Time spend: ";
    static constexpr std::string_view NextLevelText = "Next level";
    static constexpr std::string_view ClaimText = "Claim";
    static constexpr int CoinIcons = 10;
    static constexpr int DoubledMoneyIcons = 10;
    static constexpr int NextLevelUpTo = 5;
    static constexpr float NextButtonDelay = 2.2f;

    explicit UIComplete(FloatingCloud* cloud);

    int currentReward = 0;
    int moneyPerLevel = 10;
    // Set by the cooking tutorials: the next button goes home once instead of to the next level.
    bool ForceQuitToMainMenu = false;
    // Whether the kitchen tutorial is done; the cooking system sets it while it runs (unset: not done).
    static inline std::function<bool()> kitchenTutorialComplete;

    Event<> OnNextLevel;
    Event<int> OnGetLevelCompleteReward;

    void Initialise() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    void FixedUpdate(float deltaTime) override;
    void Unload() override;

    // Next: on to the next level while the early levels are played, home otherwise.
    void NextButtonLogic();
    void HomeButton();
    void DoubleReward();
    // Lands at once whatever is still in the air. The store is credited when a reward is won, so a
    // crash mid-flight loses nothing; landing only catches the counters up.
    void SettlePendingRewards();

    // The level's coins have landed in the counter (the way-on buttons are then in place).
    bool IsBaseRewardPaid() const { return _payout.coinsLanded && _payout.moneyLanded; }

    Button& NextButton() const { return *_next; }
    Button& HomeButtonElement() const { return *_home; }
    Button& DoubleRewardButton() const { return *_double; }
    Button& ClaimButton() const { return *_claim; }
    Label& TimeLabel() const { return *_time; }
    Label& CoinsRewardLabel() const { return *_coinsReward; }
    Label& MoneyRewardLabel() const { return *_moneyReward; }
    CurrencyCounter& CoinsCounter() const { return *_coins; }
    CurrencyCounter& MoneyCounter() const { return *_money; }

private:
    FloatingCloud* _cloud;
    Image* _backdrop = nullptr;
    Image* _card = nullptr;
    Label* _title = nullptr;
    Label* _time = nullptr;
    Label* _coinsReward = nullptr;
    Label* _moneyReward = nullptr;
    UIElement* _rewardRow = nullptr;
    Button* _next = nullptr;
    Button* _home = nullptr;
    Button* _double = nullptr;
    Button* _claim = nullptr;
    CurrencyCounter* _coins = nullptr;
    CurrencyCounter* _money = nullptr;
    SubscriptionBag _subscriptions;
    SubscriptionBag _adEvents;
    TweenHandle _nextAppear;
    TweenHandle _countUp;
    TweenHandle _backdropFade;

    // What this showing has credited, and which parts have landed in the counters; each lands once.
    struct Payout {
        int coins = 0;
        int money = 0;
        bool coinsLanded = true;
        bool moneyLanded = true;
        int doubleCoins = 0;
        int doubleMoney = 0;
        bool doubleLanded = true;
    } _payout;
    bool _doubleUsed = false;
    bool _leaving = false;
    int _showing = 0;

    bool IsKitchenTutorialComplete() const;
    int DisplayedLevel() const;
    void CountUp(int coinsTo, int moneyTo, std::function<void()> done);
    void FlyBaseReward();
    void LandCoins();
    void LandMoney();
    void LandDouble();
    // The counters show the store less what is still flying.
    void HoldBackInFlight();
    void ShowWayOnButtons();
};

}  // namespace simmer
