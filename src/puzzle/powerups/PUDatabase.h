#pragma once
// The authored power-up catalogue (assets/puzzle/powerups.json): one entry per power-up, in the
// order the bar shows them. Types are unique.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/powerups/PUSettings.h"

namespace simmer {

class IAssets;

class PUDatabase {
public:
    static constexpr std::string_view Path = "puzzle/powerups.json";

    std::vector<std::unique_ptr<PUSettings>> powerUps;

    // Parses the catalogue; false with "file: field: message" in `error`, nothing half-loaded.
    static bool FromJson(std::string_view text, std::string_view file, PUDatabase& out, std::string& error);
    static bool Load(const IAssets& assets, PUDatabase& out, std::string& error);
};

}  // namespace simmer
