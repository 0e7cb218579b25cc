/*
 * Keeps one waiting rewarded request in _pending and answers it through Deliver, whether the
 * answer comes from the controller's outcome, a newer request or a missing ad. Deliver posts the
 * callback to the main-thread queue, so callers hear back after their own call has returned.
 * Interstitials have no callback and must pass the level gate and the controller's readiness
 * check. After Start, Update ticks the simulated network, if there is one, and the automatic
 * interstitial timer.
 */
#include "MobileTools/SDK/Applovin/MaxAdsManager.h"

#include "MobileTools/Utilities/EventManager.h"
#include "platform/core/Services.h"
#include "platform/services/ads/IAdMediation.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/UIRoot.h"
#include "utilities/FloatingMessages.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"
#include "utilities/UpdateFanout.h"

namespace simmer {

// The initialisers lean on member order: _service comes first because the cast and the controller
// use it, and _controller precedes _diagnostics, which takes its save. _simulated stays null for
// any other kind of service.
MaxAdsManager::MaxAdsManager(std::unique_ptr<IAdMediation> service, ApplovinConfig config, FloatingMessages* messages,
                             std::unique_ptr<IMailSender> mailer, AdsManagerSettings settings)
    : AdsManager(messages),
      _service(std::move(service)),
      _simulated(dynamic_cast<SimulatedAdNetwork*>(_service.get())),
      _controller(*_service, std::move(config)),
      _diagnostics(_controller.save, std::move(mailer)),
      _settings(settings) {
    _controller.SetFacadeOutcome([this](bool watched) { Deliver(watched); });
    // The direct route's events are the facade's too.
    _subscriptions += _controller.OnRewardGranted.Subscribe([this] { OnRewardGranted.Raise(); });
    // Both forwarded events arrive as well as the facade outcome; they do not touch _pending.
    _subscriptions += _controller.OnRewardDisplayFail.Subscribe([this] { OnRewardDisplayFail.Raise(); });
}

MaxAdsManager::~MaxAdsManager() {
    // The controller is still alive here and its callback captures this, so it is cleared before
    // the members behind Deliver are destroyed.
    _controller.SetFacadeOutcome(nullptr);
}

// Call it once: a second call would subscribe Update again and the interstitial timer would count
// double. Without an update source there is no per-frame step at all.
void MaxAdsManager::Start() {
    _controller.Start();
    _diagnostics.Start(_controller.Config().adsReportUrl);
    if (Services().updates != nullptr) {
        _subscriptions += Services().updates->onUpdate.Subscribe([this](float dt) { Update(dt); });
    }
}

void MaxAdsManager::WatchButtons(UIRoot& ui) {
    _subscriptions += UIButtonEvent::Attach(ui);
    _subscriptions += EventManager::instance().OnUIButtonClick.Subscribe([this] { OnAnyButtonPress(); });
}

void MaxAdsManager::Update(float deltaTime) {
    if (_simulated != nullptr) {
        // The ad's countdown runs on real time: a paused game does not pause the ad.
        const float real = Services().time != nullptr ? Services().time->unscaledDeltaTime : deltaTime;
        _simulated->Update(real);
    }
    if (_settings.autoInterstitials) {
        _sinceAutoInterstitial += deltaTime;
        if (_sinceAutoInterstitial >= _settings.autoInterstitialDelaySeconds) {
            // Reset before the attempt and whatever its result: with a 60 s delay, a try refused
            // by the level gate at 60 s is repeated at 120 s, not on the next frame.
            _sinceAutoInterstitial = 0.0f;
            ShowInterstitial();
        }
    }
}

void MaxAdsManager::ShowInterstitial() {
    // Without a level source the level counts as 0, which the default gate of 6 refuses; level 5
    // is refused too, level 6 passes.
    const int displayed = _displayed ? _displayed() : 0;
    if (displayed < _settings.firstInterstitialLevel) {
        return;
    }
    if (!_controller.IsInterstitialReady()) {
        return;
    }
    _controller.ShowInterstitial();
}

void MaxAdsManager::ShowRewardBasedVideo(std::function<void(bool watched)> onDone, bool showErrorMessage) {
    // A new request replaces one still waiting: its ad can no longer report to it.
    if (_pending) {
        Log::Warning("[ADS] Rewarded request replaced an unanswered one");
        Deliver(false);
    }
    // Stored before the ad is shown, so an outcome raised inside ShowRewarded already finds it. A
    // missing callback becomes an empty function, because an empty _pending means that no request
    // is waiting.
    _pending = onDone ? std::move(onDone) : [](bool) {};
    if (_controller.IsRewardedLoaded()) {
        _controller.ShowRewarded(RewardedPlacement);
        return;
    }
    // No ad is loaded, so the request is answered with false right away, still through the queue;
    // the message is optional.
    Deliver(false);
    if (showErrorMessage && Messages() != nullptr) {
        Messages()->Show(std::string(NetworkErrorMessage), NetworkErrorSeconds);
    }
}

void MaxAdsManager::Deliver(bool watched) {
    if (!_pending) {
        return;  // a later outcome of an ad that has already answered
    }
    auto callback = std::move(_pending);
    // Cleared before posting, so a second outcome of the same ad finds nothing to answer and the
    // slot is free for a new request.
    _pending = nullptr;
    // The weak pointer expires with the manager, so a callback still queued at that moment is
    // dropped instead of run.
    Services().mainThread->Post([alive = std::weak_ptr<int>(_alive), callback = std::move(callback), watched] {
        if (alive.lock()) {
            callback(watched);
        }
    });
}

// Leaves _pending alone: this route takes no callback, and its results reach listeners through the
// events forwarded in the constructor.
void MaxAdsManager::ShowRewarded(std::string_view placement) {
    _controller.ShowRewarded(placement);
}

bool MaxAdsManager::IsRewardedLoaded() const {
    return _controller.IsRewardedLoaded();
}

void MaxAdsManager::EnableBanner() {
    AdsManager::EnableBanner();
    _banner.ShowBanner();
}

void MaxAdsManager::DisableBanner() {
    AdsManager::DisableBanner();
    _banner.HideBanner();
}

}  // namespace simmer
