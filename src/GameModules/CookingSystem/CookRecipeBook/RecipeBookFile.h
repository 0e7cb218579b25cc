#pragma once
// The recipes ever cooked, each saveId once, stored as JSON under "RecipeBookSave".
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {

struct RecipeBookFile {
    static constexpr std::string_view Key = "RecipeBookSave";

    std::vector<std::string> completeRecipes;
};

SIMMER_RECORD(RecipeBookFile, completeRecipes)

}  // namespace simmer
