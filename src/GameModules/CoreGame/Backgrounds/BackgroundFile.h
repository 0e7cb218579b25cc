#pragma once
// The player's backgrounds: the one shown and the ones bought, stored as JSON text in the
// preference "BackgroundShop".
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer::CoreGame::Backgrounds {

struct BackgroundFile {
    static constexpr std::string_view Key = "BackgroundShop";

    std::string selectedID;
    std::vector<std::string> ownedBackgrounds;

    bool Has(std::string_view id) const {
        return std::find(ownedBackgrounds.begin(), ownedBackgrounds.end(), id) != ownedBackgrounds.end();
    }
};

SIMMER_RECORD(BackgroundFile, selectedID, ownedBackgrounds)

}  // namespace simmer::CoreGame::Backgrounds
