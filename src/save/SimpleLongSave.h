#pragma once
// A record-store record holding one 64-bit number (the free offers keep their timers in these).
#include <cstdint>

#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

struct SimpleLongSave : ISaveObject {
    std::int64_t value = 0;
};
SIMMER_RECORD(SimpleLongSave, value)

}  // namespace simmer
