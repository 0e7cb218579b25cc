/*
 * Turns build settings into the values the simulated network runs on, using the struct's own
 * initial values as fallbacks and forcing the numbers into range.
 */
#include "platform/services/ads/SimulatedAdSettings.h"

#include <algorithm>

#include "platform/core/Settings.h"

namespace simmer {

SimulatedAdSettings SimulatedAdSettings::FromSettings(const Settings& settings) {
    SimulatedAdSettings s;
    const auto seconds = [&](const char* name, float fallback) {
        return std::max(0.0f, static_cast<float>(settings.GetDouble(name, fallback)));
    };
    // Shares are compared with a random draw, so they stay within 0 and 1: 1.7 becomes 1 and -0.2
    // becomes 0.
    const auto share = [&](const char* name, float fallback) {
        return std::clamp(static_cast<float>(settings.GetDouble(name, fallback)), 0.0f, 1.0f);
    };
    s.initDelaySeconds = seconds("adsSimInitDelaySeconds", s.initDelaySeconds);
    s.loadDelaySeconds = seconds("adsSimLoadDelaySeconds", s.loadDelaySeconds);
    s.fillRate = share("adsSimFillRate", s.fillRate);
    s.displayFailureRate = share("adsSimDisplayFailureRate", s.displayFailureRate);
    s.revenue = std::max(0.0, settings.GetDouble("adsSimRevenue", s.revenue));
    s.countdownSeconds = seconds("adsSimCountdownSeconds", s.countdownSeconds);
    // Read after countdownSeconds, which caps it: 8 with a countdown of 5 becomes 5.
    s.skipAfterSeconds = std::min(seconds("adsSimSkipAfterSeconds", s.skipAfterSeconds), s.countdownSeconds);
    s.networkName = settings.GetString("adsSimNetworkName", s.networkName);
    return s;
}

}  // namespace simmer
