/*
 * Changes the in-memory ad log and writes the whole record back after each change, so the stored
 * copy follows _file. Shown ads raise a counter, while loaded ads fill a bounded list from which
 * LastInfo takes the newest entry.
 */
#include "MobileTools/SDK/Applovin/MaxSave.h"

#include "save/PreferenceRecord.h"

namespace simmer {

AdInfoData AdInfoData::From(const AdInfo& info) {
    AdInfoData d;
    d.AdUnitIdentifier = info.adUnitIdentifier;
    d.AdFormat = info.adFormat;
    d.NetworkName = info.networkName;
    d.NetworkPlacement = info.networkPlacement;
    d.Placement = info.placement;
    d.CreativeIdentifier = info.creativeIdentifier;
    d.Revenue = info.revenue;
    d.RevenuePrecision = info.revenuePrecision;
    d.WaterfallInfo = info.waterfallInfo;
    d.LatencyMillis = info.latencyMillis;
    d.DspName = info.dspName;
    return d;
}

void MaxSave::Load() {
    _file = PreferenceRecord::Load<MaxFile>(Key);
}

void MaxSave::Save() const {
    PreferenceRecord::Save(Key, _file);
}

void MaxSave::CountShown(AdsType type) {
    _file.lastAdsShowed = type;
    _file.DoNotSend = false;
    Data(type).watched += 1;
    Save();
}

void MaxSave::AddLoaded(AdsType type, const AdInfo& info) {
    auto& list = Data(type).list;
    list.push_back(AdInfoData::From(info));
    // Trims from the front after appending: 21 entries with a limit of 20 lose 21 - 20 = 1, the
    // oldest. A longer stored list is cut to the limit in the same step.
    if (list.size() > MaxEntriesPerKind) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - MaxEntriesPerKind));
    }
    Save();
}

void MaxSave::SetDoNotSend(bool doNotSend) {
    _file.DoNotSend = doNotSend;
    Save();
}

// The watched counts and the DoNotSend flag stay as they are.
void MaxSave::ClearLists() {
    _file.inter.list.clear();
    _file.rewarded.list.clear();
    Save();
}

// Returns the newest loaded entry of the kind last shown. The pointer leads into the list, so do
// not keep it across AddLoaded, ClearLists or Load.
const AdInfoData* MaxSave::LastInfo() const {
    const auto& list = _file.lastAdsShowed == AdsType::Interstitial ? _file.inter.list : _file.rewarded.list;
    return list.empty() ? nullptr : &list.back();
}

}  // namespace simmer
