#pragma once
// The player's league score: the number of meals cooked, kept in the preference "PlayerScore"
// and never reset by a new board.
#include <string_view>

#include "GameModules/Leaderboards/LeaderboardSave.h"
#include "utilities/Event.h"

namespace simmer {

class LeaderboardPlayer {
public:
    static constexpr std::string_view SaveKey = "PlayerScore";

    // Loads the stored count (0 when missing).
    LeaderboardPlayer();

    int Score() const { return _file.score; }
    // One cooked meal adds 1: the count grows, is stored and announced.
    void Add(int amount);

    Event<float> OnChange;

private:
    PlayerScoreFile _file;
};

}  // namespace simmer
