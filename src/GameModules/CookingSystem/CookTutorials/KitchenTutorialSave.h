#pragma once
// Progress of the cooking tutorial, stored as JSON under "KitchenTutorialSave".
#include <cstdint>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {

struct KitchenTutorialSave {
    static constexpr std::string_view Key = "KitchenTutorialSave";
    static constexpr std::string_view CompleteKey = "KitchenTutorialIsComplete";

    std::int32_t currentStep = 0;
    // Level numbers whose tutorial reward was given.
    std::vector<std::int32_t> collectedRewards;
};

SIMMER_RECORD(KitchenTutorialSave, currentStep, collectedRewards)

}  // namespace simmer
