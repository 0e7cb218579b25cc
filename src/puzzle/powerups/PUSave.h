#pragma once
// The stored amount of one power-up: the record "powerUp_{0}" of the record store, named with the
// type's enumeration name (powerUp_Hint).
#include <cstdint>

#include "save/ISaveObject.h"
#include "save/RecordJson.h"

namespace simmer {

struct PUSave final : ISaveObject {
    static constexpr const char* NameFormat = "powerUp_{0}";

    // -1: never set; replaced by the catalogue's default amount on load.
    std::int32_t Amount = -1;
};

SIMMER_RECORD(PUSave, Amount)

}  // namespace simmer
