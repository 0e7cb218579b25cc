#pragma once
// The level history: every completed level with the time its timer showed, kept in the preference
// record "LevelHistorySave" across runs and listed, oldest first, in its popup.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"
#include "utilities/Event.h"

namespace simmer {

class LevelsHistoryUI;

struct LevelCompleteData {
    int level = 0;  // 1-based
    std::string completeTime;
};
SIMMER_RECORD(LevelCompleteData, level, completeTime)

struct LeveHistoryFile {
    std::vector<LevelCompleteData> data;
};
SIMMER_RECORD(LeveHistoryFile, data)

class LevelsHistory {
public:
    static constexpr std::string_view Key = "LevelHistorySave";

    // `levelTime` reads the level timer ("mm:ss") when a level completes.
    LevelsHistory(LevelsHistoryUI& popup, std::function<std::string()> levelTime);

    // Hides the popup, loads the stored history and listens to level completion.
    void Start();
    // Appends the completed level (0-based index) with the timer's text and stores the history.
    void OnLevelComplete(int levelIndex);
    // The show button: fills the popup with one line per entry and opens it.
    void Show();

    const LeveHistoryFile& File() const { return _file; }
    // "Level " + number + " <color=green>" + time + "</color>".
    static std::string Line(const LevelCompleteData& entry);

private:
    LevelsHistoryUI& _popup;
    std::function<std::string()> _levelTime;
    LeveHistoryFile _file;
    Subscription _levelComplete;
};

}  // namespace simmer
