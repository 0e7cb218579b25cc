/*
 * Decides which tile effects a level may roll and how often, raising the share as the player
 * advances. Two saved counters carry the progress: percentStep picks a list of types within a
 * stage, and stageStep picks the stage and scales the percentage. Completed levels move the
 * counters, while remote values replace the percentages, gap and starting level. Both paths save
 * the record and then hand fresh roll settings to the level through Apply.
 */
#include "puzzle/effects/TileEffectDifficulty.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "puzzle/level/LevelController.h"
#include "save/PreferenceRecord.h"

namespace simmer {

namespace {

constexpr const char* NextLevelFalse = "Effect on next level: false";
constexpr const char* NextLevelTrue = "Effect on next level: true";

// A missing key is valid and leaves the list empty. A value that is no array, or an entry that is
// no integer or no known type, fails; entries read before it stay in out, so the caller must
// discard the list.
bool ReadTypes(const nlohmann::json& stage, const char* key, std::vector<TileEffectType>& out) {
    const auto it = stage.find(key);
    if (it == stage.end()) {
        return true;
    }
    if (!it->is_array()) {
        return false;
    }
    for (const nlohmann::json& value : *it) {
        TileEffectType type = TileEffectType::None;
        if (!value.is_number_integer() || !TileEffectTypeFromInt(value.get<std::int64_t>(), type)) {
            return false;
        }
        out.push_back(type);
    }
    return true;
}

}  // namespace

bool TileEffectDifficultySet::FromJson(std::string_view text, TileEffectDifficultySet& out, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the same error as a wrong layout.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        error = "data: expected an array of stages";
        return false;
    }
    // Built aside and moved to out only at the end, so a failure leaves the caller's set as it
    // was.
    TileEffectDifficultySet set;
    for (std::size_t i = 0; i < doc["data"].size(); ++i) {
        const nlohmann::json& stage = doc["data"][i];
        TileEffectDifficultylTypes types;
        const char* keys[] = {"stage_0", "stage_1", "stage_2", "stage_3", "stage_4", "stage_5"};
        std::vector<TileEffectType>* lists[] = {&types.stage_0, &types.stage_1, &types.stage_2,
                                                &types.stage_3, &types.stage_4, &types.stage_5};
        for (int k = 0; k < 6; ++k) {
            // A stage that is no object is caught at k = 0 and therefore reported under stage_0.
            if (!stage.is_object() || !ReadTypes(stage, keys[k], *lists[k])) {
                error = fmt::format("data[{}].{}: expected a list of effect types 0..4", i, keys[k]);
                return false;
            }
        }
        set.data.push_back(std::move(types));
    }
    out = std::move(set);
    return true;
}

void TileEffectDifficulty::Start(LevelController* level) {
    _level = level;
    nextLevelLabel = NextLevelFalse;
    // The record has to be loaded before Types, which reads both counters from it.
    save = PreferenceRecord::Load<TileEffectDifficultySave>(RecordKey);
    currentPercent = save.currentPercent;
    types = Types();
    // Clearing first keeps a second Start from handling each event twice. The handlers capture
    // this, so Stop must run before the object goes away.
    _subscriptions.Clear();
    _subscriptions += LevelController::OnLevelComplete.Subscribe([this](int) {
        if (LevelController::instance != nullptr) {
            OnLevelCompleted(LevelController::instance->MaxReached());
        }
    });
    _subscriptions += OnRemoteValues.Subscribe([this](float def, float increase, std::int32_t gap, std::int32_t from) {
        RefreshData(def, increase, gap, from);
    });
    // A local run can ask for effects on every level from the first at a fixed share, as remote
    // values with no increase and a gap of one would.
    if (HasServices() && Services().settings != nullptr) {
        // A negative value, also the default, means not forced. A setting of 40 gives a share of
        // 0.4 at every stage, since the increase is 0; values above 100 are cut to 100.
        const double forced = Services().settings->GetDouble(ForcedPercentSetting, -1.0);
        if (forced >= 0.0) {
            RefreshData(static_cast<float>(std::min(forced, 100.0)), 0.0f, 1, 0);
        }
    }
    Apply();
}

void TileEffectDifficulty::Stop() {
    _subscriptions.Clear();
    _level = nullptr;
}

void TileEffectDifficulty::OnLevelCompleted(std::int32_t maxReached) {
    // A gap of 0 leaves the index as it is, so only the first level counts.
    const std::int32_t rest = tile_Effect_Level_Gap != 0 ? maxReached % tile_Effect_Level_Gap : maxReached;
    // Only multiples of the gap advance the counters: with a gap of 5, level 10 leaves 0 and goes
    // on, while level 12 leaves 2 and stops here.
    if (rest != 0) {
        nextLevelLabel = NextLevelFalse;
        return;
    }
    nextLevelLabel = NextLevelTrue;
    save.percentStep += 1;
    // With a gap of 5, default 10 and increase 5, counters at 0 take five such levels to wrap
    // percentStep; stageStep becomes 1 and the share (10 + 5 * 1) / 100 = 0.15. Between wraps the
    // share stays the same. After the last stage, stageStep starts again at 0.
    if (save.percentStep >= tile_Effect_Level_Gap) {
        save.percentStep = 0;
        save.stageStep += 1;
        if (save.stageStep >= settings.MaxSteps()) {
            save.stageStep = 0;
        }
        save.currentPercent = (tile_Effect_Percent_Default + tile_Effect_Percent_Increase * save.stageStep) / 100.0f;
    }
    currentPercent = save.currentPercent;
    percentLabel = fmt::format("Current percent: {:.2f}%", save.currentPercent);
    types = Types();
    Write();
    Apply();
}

std::vector<TileEffectType> TileEffectDifficulty::Types() const {
    if (settings.data.empty()) {
        return {};
    }
    // The saved step may lie beyond a set that has become shorter, so it is held to the last
    // stage, and a negative one to the first.
    const int index = std::min(save.stageStep, settings.MaxSteps() - 1);
    const TileEffectDifficultylTypes& stage = settings.data[static_cast<std::size_t>(std::max(0, index))];
    // Steps 1 to 5 map to stage_0 to stage_4. Step 0, which a wrap leaves behind, and steps above
    // 5 take stage_5.
    switch (save.percentStep) {
        case 1:
            return stage.stage_0;
        case 2:
            return stage.stage_1;
        case 3:
            return stage.stage_2;
        case 4:
            return stage.stage_3;
        case 5:
            return stage.stage_4;
        default:
            return stage.stage_5;
    }
}

// Keeps both counters and recomputes the share for the stage already reached: default 10, increase
// 5 and stageStep 2 give 0.2. The types depend on the counters alone, so they need no update here.
void TileEffectDifficulty::RefreshData(float def, float increase, std::int32_t level_gap, std::int32_t startLevel) {
    tile_Effect_Percent_Default = def;
    tile_Effect_Percent_Increase = increase;
    tile_Effect_Level_Gap = level_gap;
    startingLevel = startLevel;
    save.currentPercent = (static_cast<float>(save.stageStep) * increase + def) / 100.0f;
    currentPercent = save.currentPercent;
    percentLabel = fmt::format("Effect percent: {:.2f}%", save.currentPercent);
    levelGapLabel = fmt::format("Effect level gap: {}", level_gap);
    Write();
    Apply();
}

// Reads the current fields, so callers must set them before Apply.
EffectRollSettings TileEffectDifficulty::RollSettings() const {
    EffectRollSettings roll;
    roll.effectStartsFrom = startingLevel;
    roll.effectsPercent = CurrentPercent();
    roll.types = Types();
    roll.levelGap = tile_Effect_Level_Gap;
    return roll;
}

void TileEffectDifficulty::Write() {
    PreferenceRecord::Save(RecordKey, save);
}

// After Stop there is no level to receive the settings; the next Start applies them again.
void TileEffectDifficulty::Apply() {
    if (_level != nullptr) {
        _level->effectSettings = RollSettings();
    }
}

}  // namespace simmer
