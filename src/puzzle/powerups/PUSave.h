#pragma once
// The stored amount of one power-up: the record "powerUp_{0}" of the record store, named with the
// type's enumeration name (powerUp_Hint).
#include <cstdint>

#include "save/ISaveObject.h"
#include "save/PreferenceRecord.h"
#include "save/RecordJson.h"

namespace simmer {

struct PUSave final : ISaveObject {
    static constexpr const char* NameFormat = "powerUp_{0}";

    // -1: never set; replaced by the catalogue's default amount on load.
    std::int32_t Amount = -1;

    // Purchases and grants add to it: a stored amount past a million, or a negative one other than
    // "never set", gets the default amount.
    void CheckLoaded(std::string_view name) override {
        PreferenceRecord::CheckRange(name, "Amount", Amount, -1, 1'000'000, -1);
    }
};

SIMMER_RECORD(PUSave, Amount)

}  // namespace simmer
