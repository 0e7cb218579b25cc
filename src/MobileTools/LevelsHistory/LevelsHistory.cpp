/*
 * Keeps the list of completed levels in memory, writes the whole record after each completion and
 * turns it into popup lines on demand. Start must load the record before it subscribes, or a
 * completion could be overwritten by the load.
 */
#include "MobileTools/LevelsHistory/LevelsHistory.h"

#include "MobileTools/LevelsHistory/LevelsHistoryUI.h"
#include "puzzle/level/LevelController.h"
#include "save/PreferenceRecord.h"

namespace simmer {

LevelsHistory::LevelsHistory(LevelsHistoryUI& popup, std::function<std::string()> levelTime)
    : _popup(popup), _levelTime(std::move(levelTime)) {}

void LevelsHistory::Start() {
    _popup.Hide();
    _file = PreferenceRecord::Load<LeveHistoryFile>(Key);
    _levelComplete = LevelController::OnLevelComplete.Subscribe([this](int level) { OnLevelComplete(level); });
}

// Index 0 is stored as level 1. A level finished again gets another entry, and without a time
// source the time is left empty.
void LevelsHistory::OnLevelComplete(int levelIndex) {
    _file.data.push_back({levelIndex + 1, _levelTime ? _levelTime() : std::string()});
    PreferenceRecord::Save(Key, _file);
    if (_popup.IsVisible()) {
        Show();
    }
}

void LevelsHistory::Show() {
    std::vector<std::string> lines;
    lines.reserve(_file.data.size());
    for (const LevelCompleteData& entry : _file.data) {
        lines.push_back(Line(entry));
    }
    _popup.SetLines(lines);
    _popup.Show();
}

std::string LevelsHistory::Line(const LevelCompleteData& entry) {
    return "Level " + std::to_string(entry.level) + " <color=green>" + entry.completeTime + "</color>";
}

}  // namespace simmer
