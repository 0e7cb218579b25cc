#pragma once
// How the desktop's simulated ad network behaves; every value is a build setting so a run can be
// made generous, stingy or broken without a rebuild.
#include <string>

namespace simmer {

class Settings;

struct SimulatedAdSettings {
    float initDelaySeconds = 0.5f;
    float loadDelaySeconds = 2.0f;
    float fillRate = 1.0f;            // share of loads that get an ad
    float displayFailureRate = 0.0f;  // share of shows that fail
    double revenue = 0.01;            // paid per impression
    float countdownSeconds = 5.0f;    // until the reward and the interstitial's close button
    float skipAfterSeconds = 2.0f;    // a rewarded ad can be closed (without reward) from here on
    std::string networkName = "Simmer Simulated Network";

    // Values from "adsSim..." settings; a missing one keeps its default, out-of-range ones clamp.
    static SimulatedAdSettings FromSettings(const Settings& settings);
};

}  // namespace simmer
