/*
 * Saves each change before announcing it, so a listener that reads the preference finds the new
 * score.
 */
#include "GameModules/Leaderboards/LeaderboardPlayer.h"

#include "save/PreferenceRecord.h"

namespace simmer {

LeaderboardPlayer::LeaderboardPlayer() : _file(PreferenceRecord::Load<PlayerScoreFile>(SaveKey)) {}

void LeaderboardPlayer::Add(int amount) {
    _file.score += amount;
    PreferenceRecord::Save(SaveKey, _file);
    OnChange.Raise(static_cast<float>(_file.score));
}

}  // namespace simmer
