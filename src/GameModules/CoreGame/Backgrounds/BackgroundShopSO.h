#pragma once
// The authored catalogue of menu backgrounds, read from assets/backgrounds/backgrounds.json.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CoreGame/Backgrounds/BackgroundData.h"

namespace simmer {
class IAssets;
}

namespace simmer::CoreGame::Backgrounds {

class BackgroundShopSO {
public:
    static constexpr std::string_view Path = "backgrounds/backgrounds.json";

    std::vector<BackgroundData> backgrounds;

    // The first entry with this id, or null.
    const BackgroundData* Find(std::string_view id) const;

    // Reads the catalogue; on a fault, false with one message naming the file and the field, and
    // the catalogue left empty.
    bool Load(const IAssets& assets, std::string& error);
    bool LoadText(std::string_view text, std::string& error);
};

}  // namespace simmer::CoreGame::Backgrounds
