/*
 * Reads the ad settings into a plain struct, with SplitIds turning the two unit lists into
 * vectors.
 */
#include "MobileTools/SDK/Applovin/ApplovinConfig.h"

#include "MobileTools/SDK/Firebase/BugReportAdsToSheet.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/core/Settings.h"

namespace simmer {

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // The <= lets start equal the size after a trailing comma. For "a, b,," start goes 0, 2, 5, 6:
    // it keeps "a" and "b", drops two empty pieces and breaks when no comma is left.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        const std::string_view id = TrimBlanks(std::string_view(text).substr(start, end - start));
        if (!id.empty()) {
            ids.emplace_back(id);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

ApplovinConfig ApplovinConfig::FromSettings(const Settings& settings) {
    // loadDelaySeconds has no setting and keeps its default of 5.
    ApplovinConfig c;
    c.interstitialIds = SplitIds(settings.GetString("adsInterstitialUnitIds"));
    c.rewardedIds = SplitIds(settings.GetString("adsRewardedUnitIds"));
    c.adWatchToken = settings.GetString("adjustAdWatchToken");
    c.reportUrl = settings.GetString("developerReportUrl");
    c.adsReportUrl = settings.GetString(BugReportAdsToSheet::UrlSetting);
    return c;
}

}  // namespace simmer
