#pragma once
// How many tiles of a generated level carry an effect, and which effects: the chance grows one
// stage every `tile_Effect_Level_Gap` qualifying completions, the types follow the authored stage
// lists, and remote configuration sets the base values. The result feeds the level controller's
// effect roll.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board/LevelGenerator.h"
#include "puzzle/data/TileEffectType.h"
#include "save/RecordJson.h"
#include "utilities/Event.h"

namespace simmer {

class LevelController;

// The preference record "tile_Effect_Percent_Default".
struct TileEffectDifficultySave {
    float currentPercent = 0.0f;  // the chance, 0 to 1
    std::int32_t percentStep = 0;
    std::int32_t stageStep = 0;
};
SIMMER_RECORD(TileEffectDifficultySave, currentPercent, percentStep, stageStep)

// One stage: the effect types rolled at each percent step.
struct TileEffectDifficultylTypes {
    std::vector<TileEffectType> stage_0, stage_1, stage_2, stage_3, stage_4, stage_5;
};

struct TileEffectDifficultySet {
    std::vector<TileEffectDifficultylTypes> data;
    int MaxSteps() const { return static_cast<int>(data.size()); }

    // Reads {"data": [{"stage_0": [1, 2], ...}, ...]}; false with the field named in `error`.
    static bool FromJson(std::string_view text, TileEffectDifficultySet& out, std::string& error);
};

class TileEffectDifficulty {
public:
    static constexpr const char* RecordKey = "tile_Effect_Percent_Default";
    static constexpr const char* SettingsPath = "puzzle/effect_difficulty.json";
    // Build setting: a share of tiles (0 to 100) that get an effect on every level; below 0 the
    // stored difficulty and the remote values decide.
    static constexpr const char* ForcedPercentSetting = "tileEffectPercent";

    // Raised by the remote configuration with "Tile_Effect_Percent_Default",
    // "Tile_Effect_Percent_Increase", "Tile_Effect_Level_Gap" and "Tile_Effect_Start_From_Level".
    static inline Event<float, float, std::int32_t, std::int32_t> OnRemoteValues;

    std::int32_t startingLevel = 10;
    float tile_Effect_Percent_Default = 5.0f;   // percent
    float tile_Effect_Percent_Increase = 1.0f;  // percent added per stage
    std::int32_t tile_Effect_Level_Gap = 4;
    TileEffectDifficultySet settings;
    // The developer overlay's three lines.
    std::string nextLevelLabel;
    std::string percentLabel;
    std::string levelGapLabel;
    float currentPercent = 0.0f;
    TileEffectDifficultySave save;
    std::vector<TileEffectType> types;

    // Loads the record, listens to level completions and remote values, and keeps `level`'s
    // effect roll up to date (when given).
    void Start(LevelController* level = nullptr);
    void Stop();

    // A completed level, with the highest reached index before the numbering advances.
    void OnLevelCompleted(std::int32_t maxReached);
    void RefreshData(float def, float increase, std::int32_t level_gap, std::int32_t startLevel);

    float CurrentPercent() const { return save.currentPercent; }
    // The types of the current stage and percent step (a copy).
    std::vector<TileEffectType> Types() const;
    EffectRollSettings RollSettings() const;

private:
    LevelController* _level = nullptr;
    SubscriptionBag _subscriptions;

    void Write();
    void Apply();
};

}  // namespace simmer
