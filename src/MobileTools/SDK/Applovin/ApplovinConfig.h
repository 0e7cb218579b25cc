#pragma once
// The build settings of the ad policy: ad-unit identifiers, the ad-watch attribution token and the
// developer report endpoint.
#include <string>
#include <vector>

namespace simmer {

class Settings;

struct ApplovinConfig {
    std::vector<std::string> interstitialIds;
    std::vector<std::string> rewardedIds;
    std::string adWatchToken;
    std::string reportUrl;
    // Where the ad report of a run that ended during an ad goes.
    std::string adsReportUrl;
    float loadDelaySeconds = 5.0f;  // after the service is ready, before the units load

    // From "adsInterstitialUnitIds" / "adsRewardedUnitIds" (comma-separated), "adjustAdWatchToken",
    // "developerReportUrl" and "googleAppsScriptUrl".
    static ApplovinConfig FromSettings(const Settings& settings);
};

// Splits comma-separated identifiers, trimming blanks and dropping empty ones.
std::vector<std::string> SplitIds(const std::string& text);

}  // namespace simmer
