#pragma once
// The advertisement facade the screens ask for ads. The ad policy and the mediation service sit
// above the shell and plug in by deriving from this; until they do, this base serves no ads: every
// rewarded request fails (next frame, with the network message when asked) and interstitials are
// skipped.
#include <functional>
#include <string>
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class FloatingMessages;

class AdsManager {
public:
    static constexpr std::string_view NetworkErrorMessage = "Network error. Please try again later";
    static constexpr std::string_view InterstitialPlacement = "inter";
    static constexpr std::string_view DoubleRewardPlacement = "Level Double Reward";

    explicit AdsManager(FloatingMessages* messages = nullptr) : _messages(messages) {}
    virtual ~AdsManager() = default;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Asks for an interstitial between screens; there is never a result.
    virtual void ShowInterstitial() {}

    // Calls back exactly once on the main thread at the next frame: true when the reward was
    // earned. Without a ready ad and with showErrorMessage the network message floats up.
    virtual void ShowRewardBasedVideo(std::function<void(bool watched)> onDone, bool showErrorMessage);

    // Direct route: shows a rewarded ad when one is ready (nothing at all happens otherwise); the
    // outcome comes as OnRewardGranted or OnRewardDisplayFail.
    virtual void ShowRewarded(std::string_view /*placement*/) {}
    virtual bool IsRewardedLoaded() const { return false; }
    // The mediation service behind the facade has reported ready (never, without one).
    virtual bool IsServiceInitialized() const { return false; }

    virtual void EnableBanner() { _bannerWanted = true; }
    virtual void DisableBanner() { _bannerWanted = false; }
    bool IsBannerWanted() const { return _bannerWanted; }

    Event<> OnRewardGranted;
    Event<> OnRewardDisplayFail;

protected:
    void ShowNetworkError();
    FloatingMessages* Messages() const { return _messages; }

private:
    FloatingMessages* _messages;
    bool _bannerWanted = false;
};

}  // namespace simmer
