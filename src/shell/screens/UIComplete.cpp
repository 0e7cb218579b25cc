/*
 * Shows the reward for a finished level and leads the player onward. ShowAnimation credits the
 * store at once, then a count-up, a pulse and flying icons follow one another through completion
 * callbacks until the Land methods let the counters catch up. _payout records what was credited
 * and what has landed, and HoldBackInFlight turns it into the amount each counter hides. _showing
 * changes at every show and hide, so a callback holding an older number does nothing. Initialise
 * must run first, since the other methods use the elements it creates.
 */
#include "shell/screens/UIComplete.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ui/Button.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UITheme.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/UIAnimations.h"
#include "shell/flow/UIController.h"
#include "shell/screens/LevelLives.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIGame.h"

namespace simmer {

namespace {
constexpr float BackdropInSeconds = 0.3f;
constexpr float BackdropOutSeconds = 0.25f;
constexpr float CountUpSeconds = 0.3f;
constexpr float PulseSeconds = 0.2f;
constexpr float ButtonsScale = 1.05f;
constexpr float ButtonsSeconds = 0.25f;
constexpr float BackdropAlpha = 0.55f;

std::string Plus(int value) {
    return fmt::format("+{}", value);
}
}  // namespace

// A null cloud is allowed: the rewards then land directly after the count-up, without flying
// icons.
UIComplete::UIComplete(FloatingCloud* cloud) : UIPage("Complete"), _cloud(cloud) {}

void UIComplete::Initialise() {
    _backdrop = &ScreenWidgets::AddBackdrop(*root, "Background");
    SafeArea& safe = root->AddChild<SafeArea>("Safe");

    UIElement& top = safe.AddChild<UIElement>("TopBar");
    top.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    top.SetPivot({0.5f, 0.0f});
    top.SetSizeDelta({-48.0f, 110.0f});
    top.SetAnchoredPosition({0.0f, 24.0f});
    _money = &top.AddChild<CurrencyCounter>("MoneyCounter", CurrencyType::Money);
    _money->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    _money->SetPivot({1.0f, 0.5f});
    _coins = &top.AddChild<CurrencyCounter>("CoinsCounter", CurrencyType::Coins);
    _coins->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    _coins->SetPivot({1.0f, 0.5f});
    // The counters are 280 wide and both hang from the right edge, so an offset of -300 leaves a
    // gap of 20 between them.
    _coins->SetAnchoredPosition({-300.0f, 0.0f});

    _card = &safe.AddChild<Image>("Card");
    _card->style = UITheme::CardStyle(56.0f);
    _card->Place({0.5f, 0.5f}, {920.0f, 1080.0f}, {0.0f, 40.0f});

    Image& ribbon = _card->AddChild<Image>("Ribbon");
    ribbon.style = UITheme::RaisedStyle(UITheme::Basil, UITheme::BasilEdge, 40.0f);
    ribbon.Place({0.5f, 0.0f}, {760.0f, 150.0f}, {0.0f, -60.0f});
    _title = &ScreenWidgets::AddTitle(ribbon, "LevelCompleteLabel", "Level complete!", 76.0f);
    _title->color = Color::White();
    _title->Stretch(30.0f, 10.0f, 30.0f, 20.0f);

    Image& trophy = _card->AddChild<Image>("Trophy");
    trophy.emoji = "🍲";
    trophy.Place({0.5f, 0.0f}, {210.0f, 200.0f}, {0.0f, 120.0f});

    _time = &ScreenWidgets::AddBody(*_card, "TimeLabel", std::string(TimeText), 42.0f, UITheme::CocoaSoft);
    _time->Place({0.5f, 0.0f}, {800.0f, 70.0f}, {0.0f, 335.0f});

    _rewardRow = &_card->AddChild<UIElement>("Rewards");
    _rewardRow->Place({0.5f, 0.0f}, {800.0f, 150.0f}, {0.0f, 430.0f});
    // Builds one pill and returns its amount label. Two pills 360 wide centred at -195 and 195
    // leave a gap of 30 and span 750 of the row's 800.
    auto addReward = [this](const char* name, const char* emoji, float x, Color tint) -> Label& {
        Image& pill = _rewardRow->AddChild<Image>(std::string(name) + "Pill");
        pill.style = UITheme::CardStyle(40.0f);
        pill.style.color = tint;
        pill.Place({0.5f, 0.5f}, {360.0f, 140.0f}, {x, 0.0f});
        Image& icon = pill.AddChild<Image>("Icon");
        icon.emoji = emoji;
        icon.Place({0.0f, 0.5f}, {100.0f, 100.0f}, {24.0f, 0.0f});
        Label& label = pill.AddChild<Label>(name, "+0", FontFace::Title, 64.0f, UITheme::Cocoa);
        label.Stretch(130.0f, 0.0f, 20.0f, 0.0f);
        label.SetWordWrap(false);
        return label;
    };
    _coinsReward = &addReward("CoinsRewardLabel", "🪙", -195.0f, Color::Hex(0xFFF3CF));
    _moneyReward = &addReward("MoneyRewardLabel", "💵", 195.0f, Color::Hex(0xE3F3FB));

    _double = &ScreenWidgets::AddButton(*_card, "DoubleRewardButton", "Double reward", ButtonLook::Secondary,
                                        {0.5f, 1.0f}, {760.0f, 150.0f}, {0.0f, -250.0f});
    _next = &ScreenWidgets::AddButton(*_card, "NextButton", std::string(NextLevelText), ButtonLook::Primary,
                                      {0.5f, 1.0f}, {760.0f, 160.0f}, {0.0f, -60.0f});
    // Claim takes the same place as Next and runs the same logic, so only one of the two may be
    // active at a time.
    _claim = &ScreenWidgets::AddButton(*_card, "ClaimButton", std::string(ClaimText), ButtonLook::Primary, {0.5f, 1.0f},
                                       {760.0f, 160.0f}, {0.0f, -60.0f});
    _home = &ScreenWidgets::AddIconButton(safe, "HomeButton", "🏠", {0.0f, 0.0f}, 120.0f, {24.0f, 24.0f});

    ScreenWidgets::AddButtonIcon(*_double, "🎬", 96.0f);
    _subscriptions += _next->onClick.Subscribe([this] { NextButtonLogic(); });
    _subscriptions += _claim->onClick.Subscribe([this] { NextButtonLogic(); });
    _subscriptions += _home->onClick.Subscribe([this] { HomeButton(); });
    _subscriptions += _double->onClick.Subscribe([this] { DoubleReward(); });
}

bool UIComplete::IsKitchenTutorialComplete() const {
    // An unset function counts as not complete, and testing it first avoids calling an empty
    // std::function, which would throw.
    return kitchenTutorialComplete && kitchenTutorialComplete();
}

int UIComplete::DisplayedLevel() const {
    const LevelFlow* level = Game().Level();
    return level != nullptr ? level->Displayed() : 0;
}

void UIComplete::ShowAnimation() {
    // From here on, callbacks left over from an earlier showing no longer match and drop out.
    ++_showing;
    _leaving = false;
    _doubleUsed = false;
    if (UIGame* game = Controller().GamePage(); game != nullptr) {
        // Stopped only if still running, since Stop also logs the time. The label is read
        // afterwards, when the time no longer changes.
        if (!game->Timer().stop) {
            game->Timer().Stop();
        }
        _time->SetText(std::string(TimeText) + game->Timer().GetTime());
    }

    const LevelFlow* level = Game().Level();
    const int maxReached = level != nullptr ? level->MaxReached() : 0;
    // Home is offered once at least 5 levels are reached; without a level flow the maximum counts
    // as 0 and the button stays hidden.
    _home->SetActive(maxReached + 1 > NextLevelUpTo);
    SetCanvasEnabled(true);
    _rewardRow->SetLocalScale(1.0f);
    _coinsReward->SetText(Plus(0));
    _moneyReward->SetText(Plus(0));
    _claim->SetActive(false);

    AdsManager* ads = Game().Ads();
    _nextAppear.Stop();
    if (ads != nullptr && ads->IsRewardedLoaded()) {
        _double->SetActive(true);
        _double->SetInteractable(true);
        // While an ad is on offer, Next is held back for NextButtonDelay so that the double button
        // stands alone first. Without an ad, Next is there at once.
        _next->SetActive(false);
        Button* next = _next;
        _nextAppear = UIAnimations::Delayed(*_next, NextButtonDelay, [next] {
            next->SetActive(true);
            UIAnimations::ScaleIn(*next, ButtonsScale, ButtonsSeconds);
        });
    } else {
        _double->SetActive(false);
        _next->SetActive(true);
    }
    // Must match the test in NextButtonLogic so that the caption tells where the button leads.
    // With the tutorial unfinished, displayed level 4 gives "Next level" and level 5 gives
    // "Claim".
    const bool toNext = !IsKitchenTutorialComplete() && DisplayedLevel() + 1 <= NextLevelUpTo && !ForceQuitToMainMenu;
    _next->SetCaption(std::string(toNext ? NextLevelText : ClaimText));

    _home->SetLocalScale(0.0f);
    // Home stays shrunk and inert until LandCoins brings it in through ShowWayOnButtons.
    _home->SetInteractable(false);
    _next->SetInteractable(true);
    _coins->SetLocalScale(0.0f);
    _coins->SetActiveCounter(true);
    _money->SetActiveCounter(true);
    _backdropFade.Stop();
    _backdrop->style.color.a = 0.0f;
    Image* backdrop = _backdrop;
    _backdropFade = UIAnimations::Value(*_backdrop, 0.0f, BackdropAlpha, BackdropInSeconds,
                                        [backdrop](float a) { backdrop->style.color.a = a; });
    UIAnimations::ScaleIn(*_card, 1.1f, 0.5f);
    UIAnimations::ScaleIn(*_coins, 1.1f, 0.5f);

    currentReward = level != nullptr ? level->CurrentReward() : 0;
    // A fresh Payout has every part landed, so the base parts are marked as flying here while the
    // doubled part stays settled until an ad grants it.
    _payout = Payout{};
    _payout.coins = currentReward;
    _payout.money = moneyPerLevel;
    _payout.coinsLanded = false;
    _payout.moneyLanded = false;
    CurrenciesController::Add(CurrencyType::Coins, _payout.coins);
    CurrenciesController::Add(CurrencyType::Money, _payout.money);
    // Follows the credit directly, so the counters keep their old value for now. With 100 coins
    // stored and a reward of 15, the store holds 115, 15 is held back and the counter shows 100
    // until the coins land.
    HoldBackInFlight();
    CountUp(currentReward, moneyPerLevel, [this] { FlyBaseReward(); });
    ReportOpened();
}

// Runs both labels from one 0 to 1 value, so they finish together whatever their amounts: at 0.5,
// targets of 25 and 10 read +13 and +5. The base and the doubled reward share _countUp, so
// starting one count stops the other.
void UIComplete::CountUp(int coinsTo, int moneyTo, std::function<void()> done) {
    _countUp.Stop();
    Label* coins = _coinsReward;
    Label* money = _moneyReward;
    _countUp =
        UIAnimations::Value(*_coinsReward, 0.0f, 1.0f, CountUpSeconds, [coins, money, coinsTo, moneyTo](float t) {
            coins->SetText(Plus(static_cast<int>(std::lround(t * static_cast<float>(coinsTo)))));
            money->SetText(Plus(static_cast<int>(std::lround(t * static_cast<float>(moneyTo)))));
        });
    _countUp.OnComplete(std::move(done));
}

void UIComplete::FlyBaseReward() {
    // Captured before the pulses, so a hide or a new showing during them is noticed when the icons
    // are due.
    const int showing = _showing;
    UIElement* row = _rewardRow;
    TweenHandle pulse = UIAnimations::ScaleFromTo(*_rewardRow, 1.0f, 1.1f, PulseSeconds, Ease::SineOut);
    pulse.OnComplete([this, row, showing] {
        UIAnimations::ScaleFromTo(*row, 1.1f, 1.0f, PulseSeconds, Ease::SineIn).OnComplete([this, showing] {
            if (showing != _showing || _payout.coinsLanded) {
                return;
            }
            if (_cloud == nullptr) {
                LandCoins();
                LandMoney();
                return;
            }
            // Coins fly as a fixed number of icons whatever the reward, while base money sends one
            // icon per unit. Each flight lands its own part, so the two counters can catch up at
            // different moments.
            _cloud->Spawn("Coins", CoinIcons, FloatingCloud::CanvasCenterOf(*_coinsReward), _coins->Icon(),
                          [this, showing] {
                              if (showing == _showing) {
                                  LandCoins();
                              }
                          });
            _cloud->Spawn("Money", moneyPerLevel, FloatingCloud::CanvasCenterOf(*_moneyReward), _money->Icon(),
                          [this, showing] {
                              if (showing == _showing) {
                                  LandMoney();
                              }
                          });
        });
    });
}

void UIComplete::LandCoins() {
    if (_payout.coinsLanded) {
        return;
    }
    // Set before the event is raised, so a listener that settles the rewards cannot land the coins
    // twice.
    _payout.coinsLanded = true;
    HoldBackInFlight();
    OnGetLevelCompleteReward.Raise(_payout.coins);
    if (isPageDisplayed) {
        ShowWayOnButtons();
    }
}

void UIComplete::LandMoney() {
    if (_payout.moneyLanded) {
        return;
    }
    _payout.moneyLanded = true;
    HoldBackInFlight();
}

void UIComplete::LandDouble() {
    // Also true when no doubling was granted, which lets SettlePendingRewards call this
    // unconditionally.
    if (_payout.doubleLanded) {
        return;
    }
    _payout.doubleLanded = true;
    HoldBackInFlight();
    OnGetLevelCompleteReward.Raise(_payout.doubleCoins);
    _home->SetInteractable(true);
    _next->SetInteractable(true);
}

void UIComplete::HoldBackInFlight() {
    const auto flying = [](bool landed, int amount) { return landed ? 0 : amount; };
    // Passes the whole sum in flight, as HoldBack replaces its old value. With 30 base coins
    // landed and 60 doubled ones flying, it holds 60; once those land, it holds 0.
    _coins->HoldBack(flying(_payout.coinsLanded, _payout.coins) + flying(_payout.doubleLanded, _payout.doubleCoins));
    _money->HoldBack(flying(_payout.moneyLanded, _payout.money) + flying(_payout.doubleLanded, _payout.doubleMoney));
}

void UIComplete::ShowWayOnButtons() {
    _home->SetInteractable(true);
    UIAnimations::ScaleIn(*_home, ButtonsScale, ButtonsSeconds);
    // An inactive Next is left alone: it may still be waiting for its delay, or Claim may have
    // taken its place.
    if (_next->IsActiveSelf()) {
        UIAnimations::ScaleIn(*_next, ButtonsScale, ButtonsSeconds);
    }
}

// May be called repeatedly, because each Land method returns at once when its part has already
// landed.
void UIComplete::SettlePendingRewards() {
    LandCoins();
    LandMoney();
    LandDouble();
}

void UIComplete::FixedUpdate(float /*deltaTime*/) {
    // Once the offer is used, the button must stay hidden even if another ad loads.
    if (!isPageDisplayed || _doubleUsed) {
        return;
    }
    // The offer follows the ad: it appears when one has loaded and goes when none is left.
    AdsManager* ads = Game().Ads();
    const bool loaded = ads != nullptr && ads->IsRewardedLoaded();
    if (_double->IsActiveSelf() != loaded) {
        _double->SetActive(loaded);
    }
}

void UIComplete::DoubleReward() {
    AdsManager* ads = Game().Ads();
    if (_doubleUsed || _leaving || ads == nullptr) {
        return;
    }
    _doubleUsed = true;
    _double->SetActive(false);
    // Otherwise the delayed call could bring Next back on top of Claim.
    _nextAppear.Stop();
    _adEvents.Clear();
    const int showing = _showing;
    // Both outcomes are subscribed before the ad is shown, so neither can be missed. Whichever
    // comes first clears the pair, and the other is then no longer handled.
    _adEvents += ads->OnRewardGranted.Subscribe([this, showing] {
        _adEvents.Clear();
        if (showing != _showing) {
            return;
        }
        _claim->SetActive(true);
        _next->SetActive(false);
        // These amounts are credited in addition to the base reward: with 30 coins and 10 money
        // for the level, a further 60 and 20 go into the store.
        _payout.doubleCoins = currentReward * 2;
        _payout.doubleMoney = moneyPerLevel * 2;
        // Marked as flying before HoldBackInFlight runs, or the counters would show the doubled
        // amounts before the icons arrive.
        _payout.doubleLanded = false;
        CurrenciesController::Add(CurrencyType::Money, _payout.doubleMoney);
        CurrenciesController::Add(CurrencyType::Coins, _payout.doubleCoins);
        HoldBackInFlight();
        CountUp(_payout.doubleCoins, _payout.doubleMoney, [this, showing] {
            if (showing != _showing || _payout.doubleLanded) {
                return;
            }
            if (_cloud == nullptr) {
                LandDouble();
                return;
            }
            // The counters catch up with the doubled amounts when both flights have landed.
            auto landed = std::make_shared<int>(0);
            auto arrive = [this, showing, landed] {
                if (++*landed == 2 && showing == _showing) {
                    LandDouble();
                }
            };
            _cloud->Spawn("Money", DoubledMoneyIcons, FloatingCloud::CanvasCenterOf(*_moneyReward), _money->Icon(),
                          arrive);
            _cloud->Spawn("Coins", CoinIcons, FloatingCloud::CanvasCenterOf(*_coinsReward), _coins->Icon(), arrive);
        });
    });
    // If the ad cannot be shown, the player moves on just as if Next had been pressed.
    _adEvents += ads->OnRewardDisplayFail.Subscribe([this] {
        _adEvents.Clear();
        NextButtonLogic();
    });
    ads->ShowRewarded(AdsManager::DoubleRewardPlacement);
}

// Handles Next, Claim and a failed ad. Early levels lead to the next one until the tutorial is
// complete: displayed level 4 goes on to 5, while level 5 goes home.
void UIComplete::NextButtonLogic() {
    if (_leaving || !isPageDisplayed) {
        return;
    }
    if (!IsKitchenTutorialComplete() && DisplayedLevel() + 1 <= NextLevelUpTo) {
        // Raised before ForceQuitToMainMenu is read, so a listener can still set the flag and send
        // this very press home. The flag is then cleared, so it works once.
        OnNextLevel.Raise();
        if (!ForceQuitToMainMenu) {
            _leaving = true;
            GameController* game = &Game();
            Controller().Hide<UIComplete>([game] { game->LoadNextLevel(); });
            return;
        }
        ForceQuitToMainMenu = false;
    }
    // _leaving is still false on this path; setting it earlier would make HomeButton return
    // without doing anything.
    HomeButton();
}

void UIComplete::HomeButton() {
    if (_leaving || !isPageDisplayed) {
        return;
    }
    // Blocks further presses while the page is closing, so the hide is requested and the life
    // given back only once.
    _leaving = true;
    GameController* game = &Game();
    Controller().Hide<UIComplete>([game] { game->ReturnToMenu(); });
    LevelLives::AddLife();
}

void UIComplete::HideAnimation() {
    // Whatever is still in the air is paid now, so leaving early never loses a reward.
    SettlePendingRewards();
    // Ad outcomes that arrive after this point no longer reach the page.
    _adEvents.Clear();
    _nextAppear.Stop();
    _countUp.Stop();
    _coins->SetActiveCounter(false);
    _money->SetActiveCounter(false);
    // Icons still flying call back later; the new number makes them do nothing, as their rewards
    // were settled above.
    ++_showing;
    _backdropFade.Stop();
    Image* backdrop = _backdrop;
    // Fades from the current alpha rather than from BackdropAlpha, so hiding during the fade-in
    // causes no jump.
    _backdropFade = UIAnimations::Value(*_backdrop, backdrop->style.color.a, 0.0f, BackdropOutSeconds,
                                        [backdrop](float a) { backdrop->style.color.a = a; });
    UIAnimations::Scale(*_coins, 0.0f, BackdropOutSeconds, Ease::SineIn);
    UIAnimations::Scale(*_card, 0.0f, BackdropOutSeconds, Ease::BackIn);
    // The page reports itself closed only after the shrink and the fade have had their full 0.25
    // seconds.
    UIAnimations::Delayed(*root, BackdropOutSeconds, [this] { ReportClosed(); });
}

void UIComplete::Unload() {
    // Covers an unload without a hide before it; after HideAnimation everything has landed and
    // this does nothing.
    SettlePendingRewards();
}

}  // namespace simmer
