/*
 * Runs the ad units from service start-up to the outcome of each ad shown. Start initialises the
 * service; its ready signal connects the handlers, and after a delay the units load and the loaded
 * gate opens. The show methods raise a showing flag, which the close handlers use to tell a live
 * ad's end from a late one before they report and load a replacement. Failed loads retry with
 * growing waits. Timed interstitials also depend on a time stamp that Start, a forced go-ahead, a
 * shown interstitial and a granted reward all reset.
 */
#include "MobileTools/SDK/Applovin/ApplovinController.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "MobileTools/Utilities/Keys.h"
#include "platform/core/Services.h"
#include "platform/net/IHttpClient.h"
#include "platform/services/ads/IAdMediation.h"
#include "save/DateUtils.h"
#include "utilities/Log.h"

namespace simmer {

// ads is declared before _config, so it is built from config before the move empties it; swapping
// the two declarations would hand it moved-from lists.
ApplovinController::ApplovinController(IAdMediation& service, ApplovinConfig config)
    : ads(config.rewardedIds, config.interstitialIds), _service(service), _config(std::move(config)) {
    save.Load();
    time.Register(OnShowInter, OnShowRewarded);
}

ApplovinController::~ApplovinController() = default;

void ApplovinController::Start() {
    if (_started) {
        return;
    }
    _started = true;
    _routines.SetRunner(Services().routines);
    // Runner and subscription come before Initialize, as a service that signals ready during that
    // call would otherwise find no listener.
    _subscriptions += _service.onInitialized.Subscribe([this] { OnServiceInitialized(); });
    _service.Initialize(false);
    RestartInterTimer();
}

void ApplovinController::RestartInterTimer() {
    DateUtils::Save(TimerKey, DateUtils::LocalNow());
    secondsPassed = 0;
}

void ApplovinController::OnServiceInitialized() {
    if (_initialized) {
        // A second ready signal would connect every handler twice and double each outcome.
        return;
    }
    _initialized = true;
    Log::Info(InitializedMessage);
    ads.interstitials.Initialize(_service);
    ads.rewarded.Initialize(_service);
    ConnectLists();
    _routines.Start(LoadAfterDelay());
}

Routine ApplovinController::LoadAfterDelay() {
    co_await WaitSeconds{_config.loadDelaySeconds};
    ads.interstitials.Load();
    ads.rewarded.Load();
    // Means the loads have been asked for, not that an ad has arrived, so readers of the flag also
    // check IsReady.
    loaded = true;
}

void ApplovinController::ConnectLists() {
    InterAdsList& inter = ads.interstitials;
    _subscriptions += inter.OnLoad.Subscribe([this](const AdInfo& info) {
        _loadFailures.erase(info.adUnitIdentifier);
        save.AddLoaded(AdsType::Interstitial, info);
        Log::Info(InterLoadedMessage);
    });
    _subscriptions += inter.OnLoadFail.Subscribe([this](const std::string& id) {
        Log::Info(InterLoadFailedMessage);
        LoadFailed(ads.interstitials, id);
    });
    _subscriptions += inter.OnDisplaySuccess.Subscribe([](const AdInfo&) { Log::Info(InterDisplayedMessage); });
    _subscriptions += inter.OnDisplayFail.Subscribe([this] {
        Log::Info(InterDisplayFailedMessage);
        _interShowing = false;
        ads.interstitials.Load();
    });
    _subscriptions += inter.OnClose.Subscribe([this](const AdInfo&) {
        // Lets one shown ad raise the attribution only once, even if its close is reported twice.
        if (!_interShowing) {
            Log::Warning(LateInterEndMessage);
            return;
        }
        _interShowing = false;
        Log::Info(InterHiddenMessage);
        OnAdWatchAttribution.Raise(_config.adWatchToken);
        ads.interstitials.Load();
    });
    _subscriptions += inter.OnClick.Subscribe([] { Log::Info(InterClickedMessage); });

    RewardedList& rewarded = ads.rewarded;
    _subscriptions += rewarded.OnLoad.Subscribe([this](const AdInfo& info) {
        _loadFailures.erase(info.adUnitIdentifier);
        save.AddLoaded(AdsType::Rewarded, info);
        Log::Info(RewardedLoadedMessage);
    });
    _subscriptions += rewarded.OnLoadFail.Subscribe([this](const std::string& id) {
        Log::Info(RewardedLoadFailedMessage);
        RewardFailure();
        LoadFailed(ads.rewarded, id);
    });
    _subscriptions += rewarded.OnDisplaySuccess.Subscribe([](const AdInfo&) { Log::Info(RewardedDisplayedMessage); });
    _subscriptions += rewarded.OnDisplayFail.Subscribe([this] {
        if (!_rewardedShowing) {
            Log::Warning(LateRewardedEndMessage);
            return;
        }
        _rewardedShowing = false;
        Log::Info(RewardedDisplayFailedMessage);
        RewardFailure();
        ads.rewarded.Load();
    });
    _subscriptions += rewarded.OnClose.Subscribe([this](const AdInfo&) {
        if (!_rewardedShowing) {
            Log::Warning(LateRewardedEndMessage);
            return;
        }
        _rewardedShowing = false;
        Log::Info(RewardedHiddenMessage);
        // Sent on every accepted close, even after a grant, so a listener must treat the first
        // outcome as final, as direct callers do by unsubscribing.
        RewardFailure();
        ads.rewarded.Load();
    });
    _subscriptions += rewarded.OnClick.Subscribe([] { Log::Info(RewardedClickedMessage); });
    _subscriptions += rewarded.OnRevenueGranted.Subscribe([this](const AdReward&) {
        if (!_rewardedShowing) {
            Log::Warning(LateRewardMessage);
            return;
        }
        if (_rewardGranted) {
            Log::Warning(RepeatedRewardMessage);
            return;
        }
        _rewardGranted = true;
        RewardSuccess();
    });
}

float ApplovinController::RetryDelaySeconds(int failures) {
    float delay = FirstRetrySeconds;
    // The first failure waits 2 seconds, the third doubles twice to 8, and the sixth reaches 64,
    // where the loop stops however high the count goes.
    for (int i = 1; i < failures && delay < MaxRetrySeconds; ++i) {
        delay *= 2.0f;
    }
    return std::min(delay, MaxRetrySeconds);
}

void ApplovinController::LoadFailed(MaxAdsList& list, const std::string& adUnitId) {
    // Without a retry one "No Fill" would leave the kind without ads for the rest of the run.
    const int failures = ++_loadFailures[adUnitId];
    _routines.Start(RetryLoad(&list, adUnitId, RetryDelaySeconds(failures)));
}

// The id is taken by value because the coroutine outlives the handler whose string it came from;
// the list pointer refers to a member of ads and stays valid with the controller.
Routine ApplovinController::RetryLoad(MaxAdsList* list, std::string adUnitId, float delay) {
    co_await WaitSeconds{delay};
    list->Load(adUnitId);
}

bool ApplovinController::IsInterstitialReady() {
    if (!loaded || !ads.interstitials.IsReady()) {
        return false;
    }
    if (Keys::ForceInter()) {
        const int c = Keys::LevelCompleteAmount();
        const int n = Keys::InterEveryLevel();
        // Truncating remainder; n = 0 leaves c, n = -1 gives 0 (and avoids the INT_MIN overflow).
        const int r = n == 0 ? c : (n == -1 ? 0 : c % n);
        // With n = 3, c = 6 leaves 0 and forces an ad, while c = 7 falls through to the timer. The
        // c >= n test keeps out c = 0, which would also leave 0.
        if (c >= n && r == 0) {
            // Happens even if the caller shows nothing afterwards, so asking is not free of
            // effect.
            RestartInterTimer();
            return true;
        }
    }
    secondsPassed = DateUtils::SecondsSince(TimerKey);
    const float timer = Keys::InterTimer();
    Log::Info(fmt::format("Seconds pass: {}, {}", secondsPassed, timer));
    // Strictly greater: with a timer of 30, 30 seconds is too early and 31 is enough.
    return static_cast<float>(secondsPassed) > timer && ads.interstitials.IsReady();
}

bool ApplovinController::ShowInterstitial() {
    MaxAds* ad = ads.interstitials.Ads();
    if (ad == nullptr) {
        return false;
    }
    save.CountShown(AdsType::Interstitial);
    // "inter_timer" is the least time between two interstitials, so each one starts it again.
    RestartInterTimer();
    OnShowInter.Raise();
    // Set before Show, since a close reported during that call would otherwise be dropped as late.
    _interShowing = true;
    ad->Show(std::string(InterstitialPlacement));
    return true;
}

void ApplovinController::ShowRewarded(std::string_view placement) {
    MaxAds* ad = ads.rewarded.Ads();
    if (ad == nullptr) {
        return;
    }
    save.CountShown(AdsType::Rewarded);
    OnShowRewarded.Raise();
    // Both flags are set before Show so that a reward reported during the call is judged against
    // this ad and not the last one.
    _rewardedShowing = true;
    _rewardGranted = false;
    ad->Show(std::string(placement));
}

bool ApplovinController::IsRewardedLoaded() const {
    return loaded && ads.rewarded.IsReady();
}

void ApplovinController::RewardSuccess() {
    if (_facadeOutcome) {
        _facadeOutcome(true);
    }
    SendAdWatch();
    RestartInterTimer();
    OnRewardGranted.Raise();
}

void ApplovinController::RewardFailure() {
    if (_facadeOutcome) {
        _facadeOutcome(false);
    }
    OnRewardDisplayFail.Raise();
}

void ApplovinController::SendAdWatch() {
    OnAdWatchAttribution.Raise(_config.adWatchToken);
    // The event above goes out in any case; only the web report needs an address and an HTTP
    // client.
    if (_config.reportUrl.empty() || !HasServices() || Services().http == nullptr) {
        return;
    }
    const nlohmann::json body = {{"message", AdWatchReportMessage}, {"format", "REWARDED"}};
    // The callback captures nothing, so a reply may arrive after this controller is gone; a
    // failure is only logged, with no second attempt.
    Services().http->Post(_config.reportUrl, body.dump(), "application/json", [](const HttpResponse& r) {
        if (!r.Ok()) {
            Log::Warning(fmt::format("[ADS] Ad watch report not delivered: {}",
                                     r.error.empty() ? fmt::format("HTTP {}", r.code) : r.error));
        }
    });
}

}  // namespace simmer
