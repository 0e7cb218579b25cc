/*
 * Runs the player's league from one stored record, _file, which holds the current board, the step
 * rewards taken and the results of ended leagues. Init loads and checks it, ends a board that is
 * due and settles the player's place; later score changes arrive through the player's OnChange.
 * Each change of place is stored before OnRefresh tells the page to read View again. Rewards are
 * counted as collected and stored first and granted afterwards, so a quit in between cannot pay
 * them twice.
 */
#include "GameModules/Leaderboards/Leaderboard.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "GameModules/DailyLogins/RewardGrants.h"
#include "GameModules/Leaderboards/LeaderboardAI.h"
#include "GameModules/Leaderboards/LeaderboardPlayer.h"
#include "save/DateUtils.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer {

// Keeps references only, so all four arguments must outlive the league.
Leaderboard::Leaderboard(const LeaderboardSO& so, LeaderboardPlayer& player, RewardGrants& grants, Random& random)
    : _so(so), _player(player), _grants(grants), _random(random) {}

// The order matters: the record is checked before anything computes with it, and the place is
// settled last, once the scores are final. A second call would subscribe to the player twice.
void Leaderboard::Init() {
    _subscriptions += _player.OnChange.Subscribe([this](float score) { RefreshPlayerExp(score); });
    _file = PreferenceRecord::Load<LeaderboardFile>(SaveKey);
    CheckLoaded();
    const DateTime now = DateUtils::LocalNow();
    if (!_file.scores.empty()) {
        if (RefreshDue(now)) {
            // The result and the new board are stored together, so a quit between them cannot
            // end the same board twice.
            GiveFinalRewards();
            // Has to come after GiveFinalRewards, which still needs the old rank and place and may
            // raise completeLeagues, from which the new rank is chosen. However many refresh days
            // were missed, only one board is ended.
            GenerateNewBoard(now);
        }
        _handler.UpdateScore(now);
    } else {
        GenerateNewBoard(now);
    }
    GetPlayerPlace();
}

void Leaderboard::CheckLoaded() {
    // Places and counts feed subtractions and indexes; rates feed a float-to-int conversion.
    constexpr int most = 1'000'000;
    const LeaderboardFile defaults;
    PreferenceRecord::CheckRange(SaveKey, "lastPlayerPlace", _file.lastPlayerPlace, 0, most, defaults.lastPlayerPlace);
    PreferenceRecord::CheckRange(SaveKey, "realPlayerPlace", _file.realPlayerPlace, 0, most, defaults.realPlayerPlace);
    PreferenceRecord::CheckRange(SaveKey, "collectedRewards", _file.collectedRewards, 0, most, 0);
    PreferenceRecord::CheckRange(SaveKey, "completeLeagues", _file.completeLeagues, 0, most, 0);
    PreferenceRecord::CheckRange(SaveKey, "endedLeagues", _file.endedLeagues, 0, most, 0);
    // endedLeagues must already be checked, as it is the upper limit here: with 3 ended leagues, 0
    // to 3 may be collected.
    PreferenceRecord::CheckRange(SaveKey, "collectedLeagues", _file.collectedLeagues, 0, _file.endedLeagues, 0);
    // 0 is no day of the month, so it never equals today in RefreshDue.
    PreferenceRecord::CheckRange(SaveKey, "lastRefreshDay", _file.lastRefreshDay, 0, 31, 0);
    for (std::size_t i = 0; i < _file.scores.size(); ++i) {
        PlayerScore& entry = _file.scores[i];
        const std::string at = "scores[" + std::to_string(i) + "]";
        PreferenceRecord::CheckRange(SaveKey, at + ".score", entry.score, 0, std::numeric_limits<int>::max(), 0);
        PreferenceRecord::CheckRange(SaveKey, at + ".earnPerMin", entry.earnPerMin, 0.0f, 1.0e6f, 0.0f);
    }
}

// Looks for the first refresh after the board's start, not after `now`, so one that passed while
// the game was closed still counts. With no next refresh the board is never due.
bool Leaderboard::RefreshDue(const DateTime& now) const {
    DateTime boardStart;
    if (DateUtils::TryParseDateTime(_file.boardStartString, boardStart)) {
        const std::optional<DateTime> end = _so.NextRefreshAfter(boardStart);
        return end.has_value() && *end <= now;
    }
    // A board stored without its start: a selected weekday other than the day it began.
    return _so.refreshEvery.IsSelected(now.DayOfWeek()) && now.ToCivil().day != _file.lastRefreshDay;
}

void Leaderboard::GenerateNewBoard(const DateTime& now) {
    _file.lastVisitString = DateUtils::ToString(now);
    _file.boardStartString = _file.lastVisitString;
    _file.lastRefreshDay = now.ToCivil().day;
    // Last place on a board of seven, so every place climbed counts from the bottom. The league
    // counters and achievements are not reset; they carry over from board to board.
    _file.lastPlayerPlace = 7;
    _file.collectedRewards = 0;
    _file.scores.clear();
    _file.rank = _so.RankFor(_file.completeLeagues);

    PlayerScore you;
    you.isPlayer = true;
    you.playerName = std::string(PlayerName);
    you.score = _player.Score();
    _file.scores.push_back(std::move(you));
    for (PlayerScore& opponent : LeaderboardAI::CreateAI(_so, _file.rank, _player.Score(), _random)) {
        _file.scores.push_back(std::move(opponent));
    }
    Store();
}

// Records the result of the ending board from the stored place but pays nothing;
// CollectFinalReward does that later. It does not store either, and relies on GenerateNewBoard to
// do so.
void Leaderboard::GiveFinalRewards() {
    LeadearboardAchievements record;
    record.leagueIcon = _file.rank.icon;
    record.leagueName = _file.rank.leagueName;
    record.leagueNumber = _file.rank.leagueNumber;
    record.placeNumber = _file.realPlayerPlace;
    const int place = _file.realPlayerPlace;
    if (place >= 1 && place <= 3 && static_cast<int>(_so.goldForWinning.size()) >= place) {
        record.place = static_cast<LeadearBoardPlace>(place - 1);
        // The gold list runs from the lowest prize place to the first: with three entries, place 1
        // reads index 2 and place 3 reads index 0.
        record.coinReward = _so.goldForWinning[_so.goldForWinning.size() - static_cast<std::size_t>(place)];
        _file.completeLeagues += 1;
    }
    // Raised with each record added, so that collectedLeagues can serve as an index into
    // achievements.
    _file.endedLeagues += 1;
    _file.achievements.push_back(std::move(record));
}

void Leaderboard::RefreshPlayerExp(float score) {
    for (PlayerScore& entry : _file.scores) {
        if (entry.isPlayer) {
            // Drops the fraction: 12.9 is stored as 12.
            entry.score = static_cast<int>(score);
        }
    }
    GetPlayerPlace();
    OnChange.Raise();
}

// The real place is always updated, but lastPlayerPlace stays put while a step reward waits, so
// the climb that earned it is not forgotten. It catches up on a later call, once nothing is left
// to collect.
void Leaderboard::GetPlayerPlace() {
    const int place = _handler.Place();
    _file.realPlayerPlace = place;
    if (!_handler.AnyRewardToCollect()) {
        _file.lastPlayerPlace = place;
    }
    Store();
    OnRefresh.Raise();
}

void Leaderboard::CollectPlaceReward() {
    // The button may be pressed again before the page catches up: pay only what is waiting.
    if (!_handler.AnyRewardToCollect() || _so.goldPerStepInBoard.empty()) {
        Log::Warning(NoStepRewardMessage);
        return;
    }
    // Read before the count goes up: with 2 rewards collected the third entry is paid. Past the
    // end of the list the last entry is paid again.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(_file.collectedRewards), _so.goldPerStepInBoard.size() - 1);
    _file.collectedRewards += 1;
    Store();
    _grants.AddCurrency(CurrencyType::Coins, _so.goldPerStepInBoard[index]);
    // With the reward counted, lastPlayerPlace may now move up to the real place.
    GetPlayerPlace();
    OnChange.Raise();
}

// collectedLeagues is the index of the oldest unpaid result: 2 collected of 3 ended gives entry 2,
// and 3 of 3 gives null. The size check covers a loaded record whose counters and list disagree.
// The pointer goes stale when achievements grows.
const LeadearboardAchievements* Leaderboard::PendingFinal() const {
    if (_file.collectedLeagues < 0 || _file.collectedLeagues >= _file.endedLeagues ||
        static_cast<std::size_t>(_file.collectedLeagues) >= _file.achievements.size()) {
        return nullptr;
    }
    return &_file.achievements[static_cast<std::size_t>(_file.collectedLeagues)];
}

// Offering a result does not mark it, so it is offered at every opening until CollectFinalReward
// takes it.
void Leaderboard::ShowUI() {
    if (const LeadearboardAchievements* record = PendingFinal()) {
        OnFinishOffered.Raise(*record);
    }
    OnRefresh.Raise();
}

void Leaderboard::CollectFinalReward() {
    const LeadearboardAchievements* record = PendingFinal();
    if (record == nullptr) {
        Log::Warning(NoFinalRewardMessage);
        return;
    }
    const int coins = record->coinReward;
    // A result without coins is counted as well, otherwise it would block the ones after it.
    _file.collectedLeagues += 1;
    Store();
    if (coins > 0) {
        _grants.AddCurrency(CurrencyType::Coins, coins);
    }
    OnRefresh.Raise();
}

// Counts from `now`, not from the board's start, and never goes below 0.
std::int64_t Leaderboard::TimeLeftTicks(const DateTime& now) const {
    const std::optional<DateTime> next = _so.NextRefreshAfter(now);
    return next ? std::max<std::int64_t>(next->ticks - now.ticks, 0) : 0;
}

LeaderboardView Leaderboard::View() const {
    LeaderboardView view;
    const std::vector<PlayerScore> top = _handler.TopList();
    for (std::size_t i = 0; i < top.size(); ++i) {
        LeaderboardView::Row row;
        row.name = top[i].playerName;
        row.position = static_cast<int>(i) + 1;
        row.isPlayer = top[i].isPlayer;
        // The player's row shows the live score, not the copy stored with the board.
        row.score = row.isPlayer ? _player.Score() : top[i].score;
        view.rows.push_back(std::move(row));
    }
    view.leagueTitle = fmt::format(fmt::runtime(LeagueTitleFormat), _file.rank.leagueNumber, _file.rank.leagueName);
    view.leagueIcon = _file.rank.icon;
    // The icon authored now for a league of the same name replaces the stored one, which remains
    // only if no name matches.
    for (const LeagueRank& rank : _so.ranks) {
        if (rank.leagueName == _file.rank.leagueName) {
            view.leagueIcon = rank.icon;
        }
    }
    const std::int64_t left = TimeLeftTicks(DateUtils::LocalNow());
    // Whole days, then the whole hours left over; minutes are dropped, so 1 day, 5 hours and 59
    // minutes shows 1d and 5h.
    view.timeLeft = fmt::format(" {0}d ", left / DateTime::TicksPerDay) +
                    fmt::format(" {0}h", (left % DateTime::TicksPerDay) / DateTime::TicksPerHour);
    // The first goal is place 6, one above the bottom. After 5 collected rewards it is place 1,
    // and after 6 it reaches 0 and the goal block is hidden.
    const int goalPlace = 6 - _file.collectedRewards;
    view.goalVisible = goalPlace > 0;
    view.goalReached = _handler.AnyRewardToCollect();
    view.goalLabel = std::string(view.goalReached ? GoalReachedLabel : GoalOpenLabel);
    view.goalText = std::string(GoalTextPrefix) + std::to_string(goalPlace);
    if (!_so.goldPerStepInBoard.empty()) {
        // Place 7 shows entry 0 and place 4 entry 3. The clamp covers a list shorter than the
        // climb and a stored place of 0.
        const int index = std::clamp(7 - _file.lastPlayerPlace, 0, static_cast<int>(_so.goldPerStepInBoard.size()) - 1);
        view.goalCoins = _so.goldPerStepInBoard[static_cast<std::size_t>(index)];
    }
    return view;
}

void Leaderboard::Store() const {
    PreferenceRecord::Save(SaveKey, _file, true);
}

}  // namespace simmer
