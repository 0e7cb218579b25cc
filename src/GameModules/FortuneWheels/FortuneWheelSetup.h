#pragma once
// The authored wheel (assets/liveops/fortune-wheel.json): one entry per sector, clockwise from
// the first, with its reward, colour and draw weight, and one picture per reward type:
//   {"sectors":[{"type":"Gold","amount":50,"color":"#F5C242","chance":100}, ...],
//    "data":[{"type":"Gold","icon":"🪙"}, ...]}
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/FortuneWheels/Reward.h"

namespace simmer {

class IAssets;

struct FortuneWheelSetup {
    static constexpr std::string_view AssetPath = "liveops/fortune-wheel.json";
    static constexpr int DefaultChance = 100;

    // Entry i belongs to sector i.
    std::vector<FortuneWheelReward> rewards;
    std::vector<RewardData> data;
    // Sector i's draw weight.
    std::vector<int> chances;

    static bool Load(const IAssets& assets, FortuneWheelSetup& out, std::string& error);
    static bool LoadText(std::string_view text, std::string_view fileName, FortuneWheelSetup& out, std::string& error);
};

}  // namespace simmer
