/*
 * Runs a spin from the button tap to the payout. TryToSpin shows a rewarded ad, its grant event
 * calls Spin, the popup's frame event drives Update until the wheel rests, and SpinFinished holds
 * the prize until Collect pays it. IsStarted, _awaitingAd and _hasReward mark those stages, and a
 * new spin is refused while one of them is set. WatchAds runs beside this while the popup is open
 * and refreshes the spin button. Create must run first, since it makes the sectors and links the
 * events.
 */
#include "GameModules/FortuneWheels/FortuneWheel.h"

#include <algorithm>
#include <cmath>

#include "GameModules/DailyLogins/RewardGrants.h"
#include "GameModules/FortuneWheels/FortuneRewardUI.h"
#include "GameModules/FortuneWheels/FortuneWheelMath.h"
#include "GameModules/FortuneWheels/FortuneWheelSector.h"
#include "GameModules/FortuneWheels/FortuneWheelUI.h"
#include "GameModules/FortuneWheels/PossibleReward.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/MainMenuTabBar.h"
#include "utilities/Log.h"

namespace simmer {

FortuneWheel::FortuneWheel(FortuneWheelSetup setup, Parts parts)
    : _setup(std::move(setup)), _parts(parts), _routines(HasServices() ? Services().routines : nullptr) {}

FortuneWheel::~FortuneWheel() {
    // WatchAds loops without end and uses this object, so it has to stop before the members go.
    _routines.StopAll();
}

void FortuneWheel::Create() {
    FortuneWheelUI& popup = *_parts.popup;
    // Hidden before the links below exist, so this first Hide does not reach the OnHide handler.
    popup.Hide();
    popup.Result().Hide();
    popup.Preview().Hide();
    _save.Init();
    popup.Init(_save);
    FillSectors();
    _links += popup.SpinButton().onClick.Subscribe([this] { TryToSpin(); });
    _links += popup.OnFrame.Subscribe([this](float dt) { Update(dt); });
    _links += popup.Result().OnCollect.Subscribe([this] { Collect(); });
    _links += popup.OnShow.Subscribe([this] {
        _parts.popup->RefreshSpinLabel();
        _parts.popup->State(false);
        // Stopping first leaves a single watcher even if the popup is shown twice without a hide
        // between.
        _routines.StopAll();
        _routines.Start(WatchAds());
    });
    _links += popup.OnHide.Subscribe([this] { _routines.StopAll(); });
    _links += _save.OnChange.Subscribe([this] { _parts.popup->RefreshSpinLabel(); });
    if (_parts.showButton != nullptr) {
        _links += _parts.showButton->onClick.Subscribe([this] { Show(); });
    }
}

void FortuneWheel::FillSectors() {
    _sectors = _parts.popup->MakeSectors(static_cast<int>(_setup.rewards.size()));
    for (std::size_t i = 0; i < _sectors.size(); ++i) {
        // A copy, so the picture looked up by reward type does not alter the setup; with no match
        // the reward keeps its own icon.
        FortuneWheelReward reward = _setup.rewards[i];
        const auto picture = std::find_if(_setup.data.begin(), _setup.data.end(),
                                          [&](const RewardData& d) { return d.type == reward.type; });
        if (picture != _setup.data.end()) {
            reward.icon = picture->icon;
        }
        _sectors[i]->chance = i < _setup.chances.size() ? _setup.chances[i] : FortuneWheelSetup::DefaultChance;
        _sectors[i]->SetReward(reward);
    }
}

void FortuneWheel::Show() {
    if (_parts.tabBar != nullptr) {
        _parts.tabBar->Hide();
        MainMenuTabBar* tabBar = _parts.tabBar;
        // Works once per opening: the handler drops its own subscription after bringing the bar
        // back, and the next Show makes a new one.
        _tabBarBack = _parts.popup->OnHide.Subscribe([this, tabBar] {
            tabBar->Show();
            _tabBarBack.Reset();
        });
    }
    _parts.popup->Show();
}

void FortuneWheel::RefreshState() {
    _parts.popup->State(_parts.ads != nullptr && _parts.ads->IsRewardedLoaded());
}

void FortuneWheel::TryToSpin() {
    // The button state is cleared on every path, including the refusals below; WatchAds or the end
    // of a spin sets it again from the ad's readiness.
    _parts.popup->State(false);
    Log::Info(TryToSpinMessage);
    // One spin at a time, and the last prize collected before the next is paid for.
    if (IsStarted || _awaitingAd || _hasReward) {
        Log::Warning(BusyMessage);
        return;
    }
    if (!_save.HasTurns()) {
        Log::Warning(NoSpinsMessage);
        return;
    }
    if (_parts.ads == nullptr || !_parts.ads->IsRewardedLoaded()) {
        Log::Info(NoAdsMessage);
        return;
    }
    _awaitingAd = true;
    // Both handlers are in place before the ad is requested, so an outcome raised during the call
    // is not missed.
    _granted = _parts.ads->OnRewardGranted.Subscribe([this] { Spin(); });
    _failed = _parts.ads->OnRewardDisplayFail.Subscribe([this] { UnSubscribe(); });
    _parts.ads->ShowRewarded(Placement);
}

void FortuneWheel::UnSubscribe() {
    _parts.popup->State(false);
    _granted.Reset();
    _failed.Reset();
    _awaitingAd = false;
}

void FortuneWheel::Spin() {
    // Ends the ad links first, so a further grant event cannot start a second spin from the same
    // ad.
    UnSubscribe();
    for (UIElement* element : hideWhileSpin) {
        element->SetActive(false);
    }
    FortuneWheelUI& popup = *_parts.popup;
    _save.UseSpin();
    popup.StartSpinEffects();
    popup.RefreshSpinLabel();
    if (Button* close = popup.CloseButton()) {
        close->SetActive(false);
    }
    popup.Preview().Show();

    Random& random = *Services().random;
    _rotateDuration = random.Range(minDuration, maxDuration);
    _rotationTime = 0.0f;
    std::vector<int> chances;
    for (const FortuneWheelSector* sector : _sectors) {
        chances.push_back(sector->chance);
    }
    // ChooseSector gives -1 when it cannot draw; the wheel then goes to sector 0.
    _chosen = std::max(FortuneWheelMath::ChooseSector(chances, random), 0);
    // The upper bound is exclusive, so this is 4 or 5 full turns. With 8 sectors, sector 2 and 4
    // turns, the final angle is 45 x 3 + 1440 = 1575. As _startAngle stays below 360, the wheel
    // always travels forward by more than three turns.
    const int turns = random.Range(4, 6);
    _finalAngle =
        static_cast<float>(FortuneWheelMath::StopAngle(_chosen, static_cast<int>(_sectors.size())) + turns * 360);
    // Forces the Turn below to hand the preview a reward even when the wheel starts on the sector
    // where it last stopped.
    _underPointer = -1;
    IsStarted = true;
    Turn(_startAngle);
}

void FortuneWheel::Update(float deltaTime) {
    if (!IsStarted) {
        return;
    }
    _rotationTime += deltaTime;
    if (_rotationTime <= _rotateDuration) {
        const float u = std::clamp(_rotationTime / _rotateDuration, 0.0f, 1.0f);
        Turn(_startAngle + FortuneWheelMath::SpinEase(u) * (_finalAngle - _startAngle));
        return;
    }
    _rotationTime = _rotateDuration;
    IsStarted = false;
    // The last frame may stop a hair short of the end; the wheel rests exactly on its sector.
    Turn(_finalAngle);
    // Drops the full turns for the next spin: 1575 becomes 135, which looks the same on screen.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    SpinFinished();
}

void FortuneWheel::Turn(float angle) {
    _parts.popup->SetWheelAngle(angle);
    const int under = FortuneWheelMath::SectorUnderPointer(angle, static_cast<int>(_sectors.size()));
    // The preview changes only when a new sector comes under the pointer. The range test also
    // covers an empty wheel, for which the lookup returns 0.
    if (under != _underPointer && under >= 0 && under < static_cast<int>(_sectors.size())) {
        _underPointer = under;
        _parts.popup->Preview().Take(_sectors[static_cast<std::size_t>(under)]->Reward);
    }
}

void FortuneWheel::SpinFinished() {
    FortuneWheelUI& popup = *_parts.popup;
    popup.StopSpinEffects();
    RefreshState();
    if (Button* close = popup.CloseButton()) {
        close->SetActive(true);
    }
    for (UIElement* element : hideWhileSpin) {
        element->SetActive(true);
    }
    popup.Preview().Hide();
    // The prize is what the preview last took, not _chosen; the two agree because Update ends with
    // a Turn to the exact stop angle. It is copied so that it no longer depends on the preview.
    if (const FortuneWheelReward* reward = popup.Preview().Current()) {
        _currentReward = *reward;
        _hasReward = true;
        popup.Result().Show(_currentReward);
    }
}

void FortuneWheel::Collect() {
    _parts.popup->Preview().Hide();
    if (!_hasReward) {
        return;
    }
    // Cleared before paying, so a repeated collect event gives nothing.
    _hasReward = false;
    RewardGrants& grants = *_parts.grants;
    const int amount = _currentReward.amount;
    switch (_currentReward.type) {
        case RewardEnum::Gold:
            grants.AddCurrency(CurrencyType::Coins, amount);
            break;
        case RewardEnum::Cash:
            grants.AddCurrency(CurrencyType::Money, amount);
            break;
        case RewardEnum::PU_Hint:
            grants.AddPowerUp(PUType::Hint, amount);
            break;
        case RewardEnum::PU_Shuffle:
            grants.AddPowerUp(PUType::Shuffle, amount);
            break;
        case RewardEnum::PU_Undo:
            grants.AddPowerUp(PUType::Undo, amount);
            break;
        case RewardEnum::PU_ExtraSlot:
            grants.AddPowerUp(PUType::ExtraSlot, amount);
            break;
    }
    RefreshState();
}

Routine FortuneWheel::WatchAds() {
    co_await WaitSeconds{0.5f};
    while (true) {
        // With no spins left the hint stays up, and the stock is read again about every five
        // seconds.
        if (_save.Amount() <= 0) {
            _parts.popup->SetTomorrowHint(true);
            _parts.popup->HideSpinAndLoading();
            co_await WaitSeconds{4.5f};
            co_await WaitSeconds{0.5f};
            continue;
        }
        _parts.popup->SetTomorrowHint(false);
        // The button state is left alone while the wheel turns, and the check comes round again in
        // half a second.
        if (IsStarted) {
            co_await WaitSeconds{0.5f};
            continue;
        }
        RefreshState();
        co_await WaitSeconds{4.5f};
        co_await WaitSeconds{0.5f};
    }
}

}  // namespace simmer
