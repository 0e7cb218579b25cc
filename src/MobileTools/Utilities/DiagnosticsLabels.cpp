#include "MobileTools/Utilities/DiagnosticsLabels.h"

#include "utilities/Log.h"

namespace simmer {

void DiagnosticsLabels::SetAttribution(std::string text) {
    _attribution = std::move(text);
    // The label holds the attribution service's own texts and spans lines on screen.
    Log::Info("[Diagnostics]: attribution " + Log::Quote(_attribution));
}

void DiagnosticsLabels::SetCampaignTimer(std::string text) {
    _campaignTimer = std::move(text);
    Log::Info("[Diagnostics]: " + Log::Quote(_campaignTimer));
}

}  // namespace simmer
