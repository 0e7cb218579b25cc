#pragma once
// The oven's whole state, stored as JSON under "OvenSaveData".
#include <cstdint>
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookInventory/InventoryFile.h"

namespace simmer {

struct OvenSave {
    // Round-trip local date-time text; empty before the first cook.
    std::string startCookTime;
    std::int32_t cookDuration = 0;
    // Seconds taken off by rewarded ads.
    std::int32_t reducedTime = 0;
    std::string recipeId;
    bool isComplete = false;
    bool isCooking = false;
    bool canBeCollected = false;
    std::vector<IngredientSaveData> ingredients;
};

SIMMER_RECORD(OvenSave, startCookTime, cookDuration, reducedTime, recipeId, isComplete, isCooking, canBeCollected,
              ingredients)

}  // namespace simmer
