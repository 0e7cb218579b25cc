#pragma once
// The diagnostics panel: attribution, interstitial timers, ad readiness and counts, network and
// channel, one line each after its prefix. Filled from a snapshot each time it opens.
#include <string>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Label;

struct DiagnosticsData {
    std::string adGroup;
    std::string campaign;
    std::string clickLabel;
    std::string trackerName;
    float interTimer = 0.0f;
    float interTimerInsent = 0.0f;
    int interCooldownSeconds = 0;  // until the timer rule allows the next interstitial
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    int interWatched = 0;
    int rewardedWatched = 0;
    std::string network;
    std::string userChannel;
};

class DiagnosticsUI final : public PopupUI {
public:
    static constexpr const char* ObjectName = "DiagnosticsUI";

    DiagnosticsUI();
    void Fill(const DiagnosticsData& data);
    // Each value after its prefix ("Campaign: ...", "Inter timer: ...").
    static std::vector<std::string> Lines(const DiagnosticsData& data);
    const Label& Text() const { return *_text; }

private:
    Label* _text = nullptr;
};

}  // namespace simmer
