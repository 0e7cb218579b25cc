/*
 * Grows the opponents' stored scores with elapsed time and ranks the entries. UpdateScore writes
 * to the file held by reference, which the caller must save when it returns true. TopList sorts a
 * copy, and Place searches that copy.
 */
#include "GameModules/Leaderboards/LeaderboardHandler.h"

#include <algorithm>

#include "save/DateUtils.h"

namespace simmer {

bool LeaderboardHandler::UpdateScore(const DateTime& now) {
    DateTime last;
    if (!DateUtils::TryParseDateTime(_file.lastVisitString, last)) {
        // Counting from the earliest date would hand every opponent centuries of growth.
        _file.lastVisitString = DateUtils::ToString(now);
        return true;
    }
    const double minutes = now.SecondsSince(last) / 60.0;
    // The last visit is not moved here, so short visits add up: 40 minutes and then 40 more count
    // as 80.
    if (minutes < MinMinutesBetweenUpdates) {
        return false;
    }
    for (PlayerScore& entry : _file.scores) {
        if (!entry.isPlayer) {
            // Clamped before the conversion: a negative or not-a-number rate must not reach it.
            double gain = minutes * static_cast<double>(entry.earnPerMin);
            gain = gain > 0.0 ? std::min(gain, 1.0e9) : 0.0;
            // Summed as double and capped below the int limit, so the cast cannot overflow.
            entry.score =
                static_cast<int>(std::min<double>(static_cast<double>(entry.score) + static_cast<int>(gain), 2.0e9));
        }
    }
    _file.lastVisitString = DateUtils::ToString(now);
    return true;
}

std::vector<PlayerScore> LeaderboardHandler::TopList() const {
    std::vector<PlayerScore> list = _file.scores;
    std::stable_sort(list.begin(), list.end(),
                     [](const PlayerScore& a, const PlayerScore& b) { return a.score > b.score; });
    if (list.size() > 7) {
        list.resize(7);
    }
    return list;
}

int LeaderboardHandler::Place() const {
    // The list is already cut to seven, so a lower player also gives 0.
    const std::vector<PlayerScore> list = TopList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isPlayer) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace simmer
