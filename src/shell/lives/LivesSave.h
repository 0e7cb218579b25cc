#pragma once
// The record "Lives": the count and the refill clock. `date` is the moment the next refill is
// counted from while lives are finite, and the moment infinite lives end while they are infinite.
#include <cstdint>

#include "save/DateUtils.h"
#include "save/ISaveObject.h"
#include "save/PreferenceRecord.h"
#include "save/RecordJson.h"
#include "utilities/DateTime.h"

namespace simmer {

struct LivesSave : ISaveObject {
    std::int32_t livesCount = 0;
    bool infiniteLives = false;
    std::int64_t dateBinary = 0;
    bool firstTime = true;

    // Run-time only; kept in dateBinary when the record is written.
    DateTime date;

    void Flush() override { dateBinary = DateUtils::ToBinary(date); }
    // Lives are added one by one and granted in small numbers; a count past a million is not a
    // count the game made.
    void CheckLoaded(std::string_view name) override {
        PreferenceRecord::CheckRange(name, "livesCount", livesCount, 0, 1'000'000, 0);
    }
};
SIMMER_RECORD(LivesSave, livesCount, infiniteLives, dateBinary, firstTime)

}  // namespace simmer
