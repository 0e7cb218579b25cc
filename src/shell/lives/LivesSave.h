#pragma once
// The record "Lives": the count and the refill clock. `date` is the moment the next refill is
// counted from while lives are finite, and the moment infinite lives end while they are infinite.
#include <cstdint>

#include "save/DateUtils.h"
#include "save/ISaveObject.h"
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
};
SIMMER_RECORD(LivesSave, livesCount, infiniteLives, dateBinary, firstTime)

}  // namespace simmer
