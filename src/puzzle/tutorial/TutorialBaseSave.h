#pragma once
// A tutorial's record of the record store, filed as "TUTORIAL:{0}" with the tutorial id's name.
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "puzzle/tutorial/TutorialID.h"
#include "save/ISaveObject.h"
#include "save/PreferenceRecord.h"
#include "save/RecordJson.h"

namespace simmer {

struct TutorialBaseSave final : ISaveObject {
    static constexpr const char* RecordFormat = "TUTORIAL:{0}";

    bool isActive = false;
    bool isFinished = false;
    std::int32_t progress = 0;

    void CheckLoaded(std::string_view name) override {
        PreferenceRecord::CheckRange(name, "progress", progress, 0, 1'000'000, 0);
    }

    static std::string RecordName(TutorialID id) { return fmt::format(RecordFormat, ToString(id)); }
};

SIMMER_RECORD(TutorialBaseSave, isActive, isFinished, progress)

}  // namespace simmer
