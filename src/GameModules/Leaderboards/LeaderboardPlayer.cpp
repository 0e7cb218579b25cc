/*
 * Keeps the meal count in memory and writes it to its preference on each Add, then announces it.
 */
#include "GameModules/Leaderboards/LeaderboardPlayer.h"

#include <algorithm>
#include <limits>

#include "save/PreferenceRecord.h"

namespace simmer {

LeaderboardPlayer::LeaderboardPlayer() : _file(PreferenceRecord::Load<PlayerScoreFile>(SaveKey)) {
    constexpr int most = std::numeric_limits<int>::max();
    bool sound = PreferenceRecord::CheckRange(SaveKey, "initialScore", _file.initialScore, 0, most, 0);
    // The call stands left of && so that this field is checked even when an earlier one failed;
    // one save then covers them all.
    sound = PreferenceRecord::CheckRange(SaveKey, "score", _file.score, 0, most, 0) && sound;
    sound = PreferenceRecord::CheckRange(SaveKey, "completeLeagues", _file.completeLeagues, 0, most, 0) && sound;
    if (!sound) {
        PreferenceRecord::Save(SaveKey, _file);
    }
}

void LeaderboardPlayer::Add(int amount) {
    // Saturating: a stored score near the top must not wrap to a negative one.
    _file.score = static_cast<int>(std::clamp<long long>(static_cast<long long>(_file.score) + amount, 0, std::numeric_limits<int>::max()));
    // Stored before the event, so a listener finds the new count already saved.
    PreferenceRecord::Save(SaveKey, _file);
    OnChange.Raise(static_cast<float>(_file.score));
}

}  // namespace simmer
