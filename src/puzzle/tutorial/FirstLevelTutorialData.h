#pragma once
// The authored content of the first-level tutorial: its two hand-made levels (shape and laid-out
// tiles), their background, the tint of tiles the player may not touch yet, and the step texts.
//
// A tutorial level may hand tiles straight to the dock: then its shape keeps one filled cell
// without a tile for each of them (where that tile was picked from), so the shape still counts
// whole sets, and the kinds on the board plus the dock's make whole sets of three.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/data/BackgroundData.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "utilities/Math.h"

namespace simmer {

class IAssets;

struct FirstLevelTutorialTexts {
    std::string firstStepTitle = "Welcome";
    std::string firstStepMessage = "Clear the game field";
    std::string secondStepTitle = "Great";
    std::string secondStepMessage = "Let's merge 3 other tiles";
    std::string thirdStepTitle = "Unlock tile";
    std::string thirdStepMessage = "On the lower layer";
    std::string fourthStepTitle = "Great";
    std::string fourthStepMessage;
    std::string fifthStepTitle = "Use a hint";
    std::string fifthStepMessage = "If you get stuck";
    std::string sixthStepTitle = "Shuffle";
    std::string sixthStepMessage = "If it's impossible to make more moves";
    std::string seventhStepTitle = "Great!";
    std::string seventhStepMessage = "Let's finish the level!";
    std::string eighthStepTitle = "Undo";
    std::string eighthStepMessage = "If you did the wrong move";
    std::string ninthStepTitle = "Great!";
    std::string ninthStepMessage = "Complete the level to continue";
    std::string finishTitle = "Good job!";
};

struct FirstLevelTutorialData {
    static constexpr std::string_view AssetPath = "tutorial/first_level_tutorial.json";
    // The kind put straight into the dock when the second level starts.
    static constexpr std::int32_t DockTileKind = 0;

    BackgroundData backgroundData;
    Color tileDisableColor = Color::Hex(0x9C9088);
    LevelData firstLevelData;
    PreloadedLevelData firstPreloadedLevelData;
    LevelData thirdLevelData;
    PreloadedLevelData thirdPreloadedLevelData;
    FirstLevelTutorialTexts texts;

    // Reads the content file and the four level files it names, and checks every level against
    // the catalogue's `tileCount` kinds. False with "file: field: message" in error.
    static bool Load(const IAssets& assets, std::string_view path, std::int32_t tileCount, FirstLevelTutorialData& out,
                     std::string& error);

    // A laid-out level fits its shape: every tile on a filled cell of its layer, one tile per
    // cell, `dockTiles` filled cells left without a tile, and every kind (counting the dock's)
    // in whole sets of three.
    static bool CheckLevel(const LevelData& shape, const PreloadedLevelData& tiles,
                           const std::vector<std::int32_t>& dockTiles, std::string_view file, std::string& error);
};

}  // namespace simmer
