#pragma once
// A record of the record store. Records are plain structs with their persisted fields declared
// through SIMMER_RECORD (RecordJson.h).

namespace simmer {

class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    // Called just before the record is serialized: copy run-time state into persisted fields.
    virtual void Flush() {}
};

}  // namespace simmer
