#pragma once
// The ad mediation service as the game sees it: initialised once with a consent flag, then
// interstitial and rewarded units loaded and shown by ad-unit identifier and placement. Every
// outcome comes back as a notification; the desktop implementations deliver them on the main
// thread, a phone SDK may not, so listeners must not assume either.
#include <string>

#include "utilities/Event.h"

namespace simmer {

enum class AdFormatKind { Interstitial = 0, Rewarded = 1 };

// What the service tells about one ad (copied into the ad log).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER" or "REWARDED"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;
    std::string revenuePrecision;
    std::string waterfallInfo;
    long long latencyMillis = 0;
    std::string dspName;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The notifications of one ad kind. Rewarded units also raise onRewardReceived.
struct AdKindEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
    Event<const std::string&, const AdInfo&> onDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
    Event<const std::string&, const AdInfo&> onHidden;
    Event<const std::string&, const AdInfo&> onClicked;
    Event<const std::string&, const AdInfo&> onRevenuePaid;
    Event<const std::string&, const AdReward&, const AdInfo&> onRewardReceived;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Starts the service; onInitialized follows once it is ready. The game passes false: the user
    // has not given consent.
    virtual void Initialize(bool hasUserConsent) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void Load(AdFormatKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormatKind kind, const std::string& adUnitId) const = 0;
    // Shows a loaded ad; an ad that is not ready reports display failed.
    virtual void Show(AdFormatKind kind, const std::string& adUnitId, const std::string& placement) = 0;

    AdKindEvents& Events(AdFormatKind kind) { return kind == AdFormatKind::Interstitial ? interstitial : rewarded; }

    Event<> onInitialized;
    AdKindEvents interstitial;
    AdKindEvents rewarded;
};

}  // namespace simmer
