#pragma once
// The ad log: a preference record under "MaxSavesFiles", written after every change.
#include <cstddef>
#include <string_view>

#include "MobileTools/SDK/Applovin/MaxFile.h"

namespace simmer {

class MaxSave {
public:
    static constexpr std::string_view Key = "MaxSavesFiles";
    // Loaded-ad entries kept per kind; older ones go first (they only feed the developer report).
    static constexpr std::size_t MaxEntriesPerKind = 20;

    // Reads the stored record (a fresh one when absent or unreadable).
    void Load();
    void Save() const;

    MaxFile& File() { return _file; }
    const MaxFile& File() const { return _file; }

    // Counts a shown ad: last kind, a report due, one more watched; written.
    void CountShown(AdsType type);
    // Appends the information of a loaded ad; written.
    void AddLoaded(AdsType type, const AdInfo& info);
    void SetDoNotSend(bool doNotSend);
    // Empties both lists (after the report went out); written.
    void ClearLists();
    // The information of the last ad of the last kind shown, if any was logged.
    const AdInfoData* LastInfo() const;

private:
    MaxFileData& Data(AdsType type) { return type == AdsType::Interstitial ? _file.inter : _file.rewarded; }
    MaxFile _file;
};

}  // namespace simmer
