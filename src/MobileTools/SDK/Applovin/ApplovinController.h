#pragma once
// The connection to the ad mediation service: the ad units, the interstitial policy, the rewarded
// route and the ad log. One instance lives for the whole run.
//
// Rewarded outcomes reach direct callers as OnRewardGranted / OnRewardDisplayFail; callers
// subscribe right after ShowRewarded and drop both subscriptions when either fires. A facade hooks
// in through SetFacadeOutcome and hears the same outcomes first.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "MobileTools/SDK/Applovin/ApplovinConfig.h"
#include "MobileTools/SDK/Applovin/ApplovinTime.h"
#include "MobileTools/SDK/Applovin/MaxAds.h"
#include "MobileTools/SDK/Applovin/MaxSave.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class IAdMediation;

class ApplovinController {
public:
    static constexpr std::string_view TimerKey = "AdsLastTimeWatch0";
    static constexpr std::string_view InterstitialPlacement = "inter";

    static constexpr std::string_view InitializedMessage = "AppLovin SDK Initialized";
    static constexpr std::string_view InterLoadedMessage = "[ADS] Interstitial ads loaded";
    static constexpr std::string_view InterLoadFailedMessage = "[ADS] Interstitial ads fail to load";
    static constexpr std::string_view InterDisplayedMessage = "[ADS] Interstitial ads displayed";
    static constexpr std::string_view InterDisplayFailedMessage = "[ADS] Interstitial ads fail to display";
    static constexpr std::string_view InterHiddenMessage = "[ADS] Interstitial ads hidden";
    static constexpr std::string_view InterClickedMessage = "[ADS] Interstitial ads clicked";
    static constexpr std::string_view RewardedLoadedMessage = "[ADS] Rewarded ads loaded";
    static constexpr std::string_view RewardedLoadFailedMessage = "[ADS] Rewarded ads fail to load";
    static constexpr std::string_view RewardedDisplayedMessage = "[ADS] Rewarded ads displayed";
    static constexpr std::string_view RewardedDisplayFailedMessage = "[ADS] Rewarded ads fail display";
    static constexpr std::string_view RewardedHiddenMessage = "[ADS] Rewarded ads hidden";
    static constexpr std::string_view RewardedClickedMessage = "[ADS] Rewarded ads clicked";
    // Notifications that belong to no ad on screen (repeated or late) are dropped with these.
    static constexpr std::string_view LateRewardMessage = "[ADS] Rewarded reward ignored: no rewarded ad is showing";
    static constexpr std::string_view RepeatedRewardMessage =
        "[ADS] Rewarded reward ignored: already granted for this ad";
    static constexpr std::string_view LateRewardedEndMessage =
        "[ADS] Rewarded ads end ignored: no rewarded ad is showing";
    static constexpr std::string_view LateInterEndMessage =
        "[ADS] Interstitial ads end ignored: no interstitial is showing";
    static constexpr std::string_view AdWatchReportMessage = "Ad watch attribution event sent";
    // A unit whose load failed asks again after 2, 4, 8 … seconds, never more than 64 apart,
    // until one load succeeds.
    static constexpr float FirstRetrySeconds = 2.0f;
    static constexpr float MaxRetrySeconds = 64.0f;

    // Created: loads the ad log and registers the display-time recorder.
    ApplovinController(IAdMediation& service, ApplovinConfig config);
    ~ApplovinController();
    ApplovinController(const ApplovinController&) = delete;
    ApplovinController& operator=(const ApplovinController&) = delete;

    // Started: initialises the service without consent and restarts the interstitial timer.
    void Start();

    // The interstitial policy; a forced interstitial restarts the timer.
    bool IsInterstitialReady();
    // Counts, announces and shows the first ready interstitial; false when none is ready.
    bool ShowInterstitial();
    // Direct rewarded route: nothing at all happens when no rewarded unit is ready.
    void ShowRewarded(std::string_view placement);
    bool IsRewardedLoaded() const;
    // Seconds until the unit's next load attempt after `failures` failed loads in a row.
    static float RetryDelaySeconds(int failures);
    // The mediation service has reported ready.
    bool IsInitialized() const { return _initialized; }
    void RestartInterTimer();

    MaxAdUnits ads;
    MaxSave save;
    ApplovinTime time;
    bool loaded = false;
    std::int32_t secondsPassed = 0;

    Event<> OnRewardGranted;
    Event<> OnRewardDisplayFail;
    Event<> OnShowRewarded;
    Event<> OnShowInter;
    // The attribution event of a watched ad (interstitial closed, rewarded granted), with its token.
    Event<const std::string&> OnAdWatchAttribution;

    // The facade's hook: true on reward success, false on reward failure, before the events fire.
    void SetFacadeOutcome(std::function<void(bool)> outcome) { _facadeOutcome = std::move(outcome); }
    IAdMediation& Service() const { return _service; }
    const ApplovinConfig& Config() const { return _config; }

private:
    void OnServiceInitialized();
    void ConnectLists();
    Routine LoadAfterDelay();
    void LoadFailed(MaxAdsList& list, const std::string& adUnitId);
    Routine RetryLoad(MaxAdsList* list, std::string adUnitId, float delay);
    void RewardSuccess();
    void RewardFailure();
    void SendAdWatch();

    IAdMediation& _service;
    ApplovinConfig _config;
    std::function<void(bool)> _facadeOutcome;
    SubscriptionBag _subscriptions;
    RoutineOwner _routines;
    bool _started = false;
    bool _initialized = false;
    // The ad on screen, so repeated or late notifications can be told apart.
    bool _interShowing = false;
    bool _rewardedShowing = false;
    bool _rewardGranted = false;
    // Failed loads in a row per ad unit; a successful load clears its count.
    std::map<std::string, int> _loadFailures;
};

}  // namespace simmer
