#pragma once
// What covers the screen while the simulated network shows an ad. The network drives it; the page
// reports the player's taps back.
#include <functional>
#include <string>

#include "platform/services/ads/IAdMediation.h"

namespace simmer {

class IAdPage {
public:
    virtual ~IAdPage() = default;
    virtual void Open(AdFormatKind kind, const std::string& networkName, const std::string& placement) = 0;
    // Whole seconds left on the countdown (0 when it is over) and whether closing is offered.
    virtual void Refresh(int secondsLeft, bool closeOffered, bool rewardEarned) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    std::function<void()> onCloseTapped;
    std::function<void()> onAdTapped;
};

}  // namespace simmer
