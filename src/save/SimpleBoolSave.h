#pragma once
// A record-store record holding one flag.
#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

struct SimpleBoolSave : ISaveObject {
    bool value = false;
};
SIMMER_RECORD(SimpleBoolSave, value)

}  // namespace simmer
