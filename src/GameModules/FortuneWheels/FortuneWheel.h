#pragma once
// Spinning and rewards of the fortune wheel. A spin is paid by a rewarded ad ("SpinWheel"); once
// the ad's reward is granted a spin is used, the winning sector is drawn by the sectors' weights
// and the wheel turns for a few seconds onto it. The prize under the pointer is given on collect.
#include <string_view>
#include <vector>

#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "GameModules/FortuneWheels/FortuneWheelSetup.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class AdsManager;
class Button;
class FortuneWheelSector;
class FortuneWheelUI;
class MainMenuTabBar;
class RewardGrants;
class UIElement;

class FortuneWheel {
public:
    static constexpr std::string_view Placement = "SpinWheel";
    static constexpr std::string_view TryToSpinMessage = "Try to spin...";
    static constexpr std::string_view NoAdsMessage = "No ads to spin!";
    static constexpr std::string_view BusyMessage = "[Fortune Wheel]: a spin is already under way";
    static constexpr std::string_view NoSpinsMessage = "[Fortune Wheel]: no spins left";

    struct Parts {
        FortuneWheelUI* popup = nullptr;
        AdsManager* ads = nullptr;
        RewardGrants* grants = nullptr;
        // Optional: the button that opens the popup, the tab bar hidden while it is up.
        Button* showButton = nullptr;
        MainMenuTabBar* tabBar = nullptr;
    };

    FortuneWheel(FortuneWheelSetup setup, Parts parts);
    ~FortuneWheel();
    FortuneWheel(const FortuneWheel&) = delete;
    FortuneWheel& operator=(const FortuneWheel&) = delete;

    float minDuration = 2.5f;
    float maxDuration = 5.0f;
    // Disabled while a spin turns, enabled again when it stops.
    std::vector<UIElement*> hideWhileSpin;

    // Creation: hides the popup and result panel, refills the stock when due, fills the sectors.
    void Create();
    void Show();
    void TryToSpin();
    // The wheel turning; the popup calls it every frame.
    void Update(float deltaTime);

    bool IsStarted = false;
    FortuneWheelSave& Save() { return _save; }
    const std::vector<FortuneWheelSector*>& Sectors() const { return _sectors; }
    // The sector drawn for the current spin (-1 before the first).
    int ChosenSector() const { return _chosen; }
    float FinalAngle() const { return _finalAngle; }
    float RotateDuration() const { return _rotateDuration; }
    // A prize shown in the result panel and not collected yet.
    bool HasPendingReward() const { return _hasReward; }

private:
    FortuneWheelSetup _setup;
    Parts _parts;
    FortuneWheelSave _save;
    std::vector<FortuneWheelSector*> _sectors;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _rotationTime = 0.0f;
    float _rotateDuration = 0.0f;
    int _chosen = -1;
    int _underPointer = -1;
    FortuneWheelReward _currentReward;
    bool _hasReward = false;
    bool _awaitingAd = false;
    Subscription _granted;
    Subscription _failed;
    SubscriptionBag _links;
    Subscription _tabBarBack;
    RoutineOwner _routines;

    void FillSectors();
    void RefreshState();
    void UnSubscribe();
    void Spin();
    void Turn(float angle);
    void SpinFinished();
    void Collect();
    Routine WatchAds();
};

}  // namespace simmer
