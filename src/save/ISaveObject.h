#pragma once
// A record of the record store. Records are plain structs with their persisted fields declared
// through SIMMER_RECORD (RecordJson.h).
#include <string_view>

namespace simmer {

class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    // Called just before the record is serialized: copy run-time state into persisted fields.
    virtual void Flush() {}
    // Called once after the record was rebuilt from stored JSON: bring fields its owner cannot use
    // (a negative index, an amount that would overflow) back to their defaults, each with one
    // warning naming the record (`name`) and the field.
    virtual void CheckLoaded(std::string_view name) { (void)name; }
};

}  // namespace simmer
