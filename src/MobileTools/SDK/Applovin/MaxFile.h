/*
 * Describes the stored ad log as nested records: a MaxFile holds one MaxFileData per ad kind, and
 * each of those holds a list of AdInfoData entries.
 */
#pragma once
// The ad log's record: what was shown and what was loaded, kept for the developer report.
#include <cstdint>
#include <string>
#include <vector>

#include "MobileTools/SDK/Applovin/AdsType.h"
#include "platform/services/ads/IAdMediation.h"
#include "save/RecordJson.h"

namespace simmer {

struct AdInfoData {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::string WaterfallInfo;
    std::int64_t LatencyMillis = 0;
    std::string DspName;

    static AdInfoData From(const AdInfo& info);
};
// The field list repeats the members by name, so a member added to the struct has to be added here
// too.
SIMMER_RECORD(AdInfoData, AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, Placement, CreativeIdentifier,
              Revenue, RevenuePrecision, WaterfallInfo, LatencyMillis, DspName)

struct MaxFileData {
    // Grows by one per shown ad and is not reset when the lists are cleared.
    std::int32_t watched = 0;
    // Loaded ads in order of arrival, newest at the back.
    std::vector<AdInfoData> list;
};
SIMMER_RECORD(MaxFileData, watched, list)

struct MaxFile {
    MaxFileData inter;
    MaxFileData rewarded;
    // True in a fresh record, so no report is due until an ad has been shown.
    bool DoNotSend = true;
    // Decides which of the two lists LastInfo reads.
    AdsType lastAdsShowed = AdsType::Interstitial;
};
SIMMER_RECORD(MaxFile, inter, rewarded, DoNotSend, lastAdsShowed)

}  // namespace simmer
