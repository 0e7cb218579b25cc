#pragma once
// The advertisement manager the screens use, backed by the ad controller. Rewarded requests call
// back exactly once, on the main thread at the next frame; interstitial requests follow the level
// gate and the controller's policy. It owns the whole ad stack of the run: the mediation service,
// the controller and the developer report.
#include <functional>
#include <memory>

#include "MobileTools/SDK/Applovin/AdsDiagnostics.h"
#include "MobileTools/SDK/Applovin/ApplovinController.h"
#include "MobileTools/SDK/Applovin/BannerProvider.h"
#include "shell/flow/AdsManager.h"

namespace simmer {

class IAdMediation;
class SimulatedAdNetwork;
class UIRoot;

struct AdsManagerSettings {
    // Levels below this (0-based `Displayed`) never get an interstitial.
    int firstInterstitialLevel = 6;
    bool autoInterstitials = false;
    float autoInterstitialDelaySeconds = 60.0f;
};

class MaxAdsManager final : public AdsManager {
public:
    static constexpr std::string_view RewardedPlacement = "rewarded";
    static constexpr float NetworkErrorSeconds = 1.5f;

    // `simulated` is the service itself when it is the desktop network (it is ticked every frame).
    MaxAdsManager(std::unique_ptr<IAdMediation> service, ApplovinConfig config, FloatingMessages* messages,
                  std::unique_ptr<IMailSender> mailer = nullptr, AdsManagerSettings settings = {});
    ~MaxAdsManager() override;

    // Starts the controller and the report check; subscribes the per-frame step.
    void Start();

    // Which level is on screen (the level controller's `Displayed`); without one nothing is shown.
    void SetDisplayedLevelSource(std::function<int()> displayed) { _displayed = std::move(displayed); }

    void ShowInterstitial() override;
    void ShowRewardBasedVideo(std::function<void(bool watched)> onDone, bool showErrorMessage) override;
    void ShowRewarded(std::string_view placement) override;
    bool IsRewardedLoaded() const override;
    bool IsServiceInitialized() const override { return _controller.IsInitialized(); }
    void EnableBanner() override;
    void DisableBanner() override;

    // Application pause (true) and resume (false), for the developer report.
    void OnApplicationPause(bool paused) { _diagnostics.OnApplicationPause(paused); }
    // Any button press in the game, for the developer report.
    void OnAnyButtonPress() { _diagnostics.OnButtonPressed(); }
    // Hears every button click of the UI as such a press.
    void WatchButtons(UIRoot& ui);

    ApplovinController& Controller() { return _controller; }
    IAdMediation& Service() { return *_service; }
    AdsDiagnostics& Diagnostics() { return _diagnostics; }
    IBannerProvider& Banner() { return _banner; }
    bool HasPendingCallback() const { return static_cast<bool>(_pending); }

private:
    void Deliver(bool watched);
    void Update(float deltaTime);

    std::unique_ptr<IAdMediation> _service;
    SimulatedAdNetwork* _simulated = nullptr;
    ApplovinController _controller;
    AdsDiagnostics _diagnostics;
    AdsManagerSettings _settings;
    PlaceholderBannerProvider _banner;
    std::function<int()> _displayed;
    std::function<void(bool)> _pending;
    SubscriptionBag _subscriptions;
    float _sinceAutoInterstitial = 0.0f;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
