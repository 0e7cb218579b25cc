#pragma once
// The stored state of the record store: what the file "save" holds.
#include <cstdint>
#include <string>
#include <vector>

#include "utilities/DateTime.h"

namespace simmer {

// One record as stored: the hash of its name and its JSON text.
struct StoredRecord {
    std::int32_t hash = 0;
    std::string json;

    bool operator==(const StoredRecord&) const = default;
};

struct GlobalSave {
    std::vector<StoredRecord> saveObjects;
    // Local date-time of the most recent flush; kept for tools, never read back by the game.
    DateTime _lastExitTime;
};

}  // namespace simmer
