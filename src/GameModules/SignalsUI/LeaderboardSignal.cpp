/*
 * Mirrors the league's AnyRewardToCollect, re-read on each OnChange, so a change that raises no
 * event goes unseen here.
 */
#include "GameModules/SignalsUI/LeaderboardSignal.h"

#include "GameModules/Leaderboards/Leaderboard.h"

namespace simmer {

LeaderboardSignal::LeaderboardSignal(Leaderboard& leaderboard)
    : Signal(SignalType::Leaderboard), _leaderboard(leaderboard) {}

void LeaderboardSignal::Subscribe() {
    RefreshOn(_leaderboard.OnChange);
}

bool LeaderboardSignal::Evaluate() const {
    return _leaderboard.AnyRewardToCollect();
}

}  // namespace simmer
