#pragma once
// The texts of the diagnostics panel (attribution and campaign timer). Until a panel shows them
// they are logged when they change.
#include <string>

namespace simmer {

class DiagnosticsLabels {
public:
    void SetAttribution(std::string text);
    void SetCampaignTimer(std::string text);
    const std::string& Attribution() const { return _attribution; }
    const std::string& CampaignTimer() const { return _campaignTimer; }

private:
    std::string _attribution;
    std::string _campaignTimer;
};

}  // namespace simmer
