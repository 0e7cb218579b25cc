#pragma once
// Names of the remote values, as authored (plain records so a build can rename a key).
#include <string>

namespace simmer {

struct GameConfigKeys {
    std::string force_Update_To_Game_Version = "Force_Update_To_Game_Version";
    std::string ads_Default_Interstitial_Timer_Sec = "Ads_Default_Interstitial_Timer_Sec";
    std::string tutorial_Active = "Tutorial_Active";
};

struct GameDifficultyKeys {
    std::string tile_Effect_Percent_Default = "Tile_Effect_Percent_Default";
    std::string tile_Effect_Percent_Increase = "Tile_Effect_Percent_Increase";
    std::string tile_Effect_Level_Gap = "Tile_Effect_Level_Gap";
    std::string tile_Effect_Start_From_Level = "Tile_Effect_Start_From_Level";
};

}  // namespace simmer
