/*
 * Keeps two texts for later reading and logs each one whenever it is set, even if it is unchanged.
 */
#include "MobileTools/Utilities/DiagnosticsLabels.h"

#include "utilities/Log.h"

namespace simmer {

void DiagnosticsLabels::SetAttribution(std::string text) {
    _attribution = std::move(text);
    Log::Info(_attribution);
}

void DiagnosticsLabels::SetCampaignTimer(std::string text) {
    _campaignTimer = std::move(text);
    Log::Info(_campaignTimer);
}

}  // namespace simmer
