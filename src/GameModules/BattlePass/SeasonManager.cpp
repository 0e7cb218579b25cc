/*
 * Restores the season from saved keys, ends it when its time is up and starts the next. Two
 * activities meet in shared fields: a routine keeps asking the web for the time and leaves it in
 * `_worldTimeNow`, while the per-frame update compares that with `_seasonEndTime`, draws the label
 * and ends the season. Starting a season takes about a second, and `_newSeason` keeps the frame
 * step from judging the old end meanwhile. The end time is stored on each change, so a restart
 * resumes the same season.
 */
#include "GameModules/BattlePass/SeasonManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/SeasonTime.h"
#include "GameModules/BattlePass/XPBooster.h"
#include "platform/core/Services.h"
#include "platform/net/IHttpClient.h"
#include "platform/storage/IPreferences.h"
#include "save/EncryptionManager.h"
#include "save/RoundTripFormat.h"
#include "utilities/Log.h"

namespace simmer {

SeasonManager::SeasonManager(BattlePassManager& pass, const SeasonSO& season, std::string worldTimeUrl)
    : _pass(pass),
      _season(season),
      _source(std::move(worldTimeUrl), std::string(WorldTimeMember)),
      _loop(Services().routines),
      _newSeasonRoutine(Services().routines) {}

// Both routines use this object's members, so they are stopped before those members go.
SeasonManager::~SeasonManager() {
    _loop.StopAll();
    _newSeasonRoutine.StopAll();
}

// The ended flag is looked at before the stored end because an ended season has a stored end as
// well. That branch starts no loop, so an ended season asks for no time.
void SeasonManager::Start() {
    // A stored number below the authored one is an older build's season: the authored one wins.
    _seasonNumber = std::max(_season.currentSeason, EncryptionManager::LoadInt(SeasonNumberKey, _season.currentSeason));
    _seasonNameText = std::string(SeasonNamePrefix) + std::to_string(_seasonNumber);
    if (EncryptionManager::LoadInt(SeasonEndedKey, 0) == 1) {
        seasonEnded = true;
        _seasonTimeText = std::string(SeasonHasEndedText);
        _pass.SeasonEndedPass = true;
        _pass.EndPassSeason();
        return;
    }
    // No stored end means no season has run yet. `NewSeason` starts the world-time loop itself,
    // hence the return.
    if (!Services().prefs->HasKey(seasonEndTimeKey)) {
        _newSeasonRoutine.Start(NewSeason(false));
        return;
    }
    _seasonEndTime = LoadStoredEnd();
    if (!_seasonEndTime) {
        // Starting over would wipe the player's ladder; running the authored length keeps it.
        Log::Warning(UnreadableEndMessage);
        _seasonEndTime = SeasonTime::NewSeasonEnd(_season, Services().clock->UtcNow(), std::nullopt);
        // Empty when the season authors neither a length nor a fixed date, since no current end
        // was passed in; 30 days then keep the season timed.
        if (!_seasonEndTime) {
            _seasonEndTime = Services().clock->UtcNow().AddTicks(30 * DateTime::TicksPerDay);
        }
        StoreEnd();
    }
    StartLoop();
}

// Stopping first keeps a single loop alive, and the restart asks for the time at once instead of
// after the rest of a wait.
void SeasonManager::StartLoop() {
    _loop.StopAll();
    _loop.Start(WorldTimeLoop());
}

Routine SeasonManager::WorldTimeLoop() {
    while (!seasonEnded) {
        // Shared with the callback, because a request can still be in flight when the loop is
        // stopped and its locals are gone.
        auto answered = std::make_shared<bool>(false);
        _source.Request([this, answered](const DateTime& now) {
            _worldTimeNow = now;
            *answered = true;
        });
        co_await WaitUntil{[&answered] { return *answered; }};
        // Judged on the answer just read, so the last hour is counted in seconds from its start.
        const std::int64_t remaining =
            _seasonEndTime && _worldTimeNow ? _seasonEndTime->UtcTicks() - _worldTimeNow->UtcTicks() : _remainingTime;
        // With 61 minutes left the next request comes after 60 seconds; with 60 minutes or less,
        // after one. An empty end or answer falls back to `_remainingTime`, which starts at the
        // maximum and so gives the slow pace.
        co_await WaitSeconds{remaining <= DateTime::TicksPerHour ? 1.0f : 60.0f};
    }
}

// The poll age starts at the full interval, so the first frame already asks. While offline the
// step is skipped, so a season whose end passes offline is ended only after the network returns.
void SeasonManager::Update(float deltaTime) {
    _reachabilityAge += deltaTime;
    if (_reachabilityAge >= ReachabilityPollSeconds) {
        _reachabilityAge = 0.0f;
        IReachability* reachability = Services().reachability;
        // A platform without a reachability service counts as online.
        _reachable = reachability == nullptr || reachability->Reachability() != NetworkReachability::NotReachable;
    }
    if (!_reachable) {
        _seasonTimeText = std::string(OfflineText);
        _pass.PassOffline();
        _offlineShown = true;
        return;
    }
    if (_offlineShown || _pass.SeasonOffline) {
        // Back online: the list returns and the label shows the season again.
        _offlineShown = false;
        _pass.PassOnline();
        _seasonTimeText = seasonEnded ? std::string(SeasonHasEndedText) : std::string();
        // The label was just cleared and `Step` redraws only when the remaining time differs. The
        // maximum forces that redraw; otherwise the label could stay empty until the next answer.
        _remainingTime = std::numeric_limits<std::int64_t>::max();
    }
    Step();
}

// Needs an answer, an end and no season start in progress before it judges anything.
void SeasonManager::Step() {
    if (!seasonEnded && _worldTimeNow && !_newSeason && _seasonEndTime) {
        const std::int64_t remaining = _seasonEndTime->UtcTicks() - _worldTimeNow->UtcTicks();
        if (remaining != _remainingTime) {
            _remainingTime = remaining;
            DrawCountdown();
        }
        // The countdown is drawn from the last answer; the end is judged on the clock moved on
        // since, so a season whose end passed between two answers ends now, not up to a minute on.
        if (_seasonEndTime->UtcTicks() <= _source.MovedOn(*_worldTimeNow).UtcTicks()) {
            _seasonTimeText = std::string(SeasonHasEndedText);
            EndSeason();
            seasonEnded = true;
        }
    }
    if (_newSeason) {
        _seasonTimeText.clear();
    }
}

// At zero or below the old text stays, and `Step` replaces it with the ended text.
void SeasonManager::DrawCountdown() {
    if (!seasonEnded && _remainingTime > 0) {
        _seasonTimeText = SeasonTime::SeasonCountdown(_remainingTime);
    }
}

// The stored end becomes the device's current time. The saved flag is what `Start` and the XP
// booster read later, so both see the ended season after a restart.
void SeasonManager::EndSeason() {
    Log::Info(SeasonHasEndedMessage);
    _seasonEndTime = Services().clock->UtcNow();
    StoreEnd();
    EncryptionManager::SaveInt(SeasonEndedKey, 1);
    // What was reached stays claimable; nothing more is earned.
    _pass.SeasonEndedPass = true;
    _pass.EndPassSeason();
    if (_booster != nullptr) {
        _booster->EndXpBoost();
    }
}

// The order matters: `seasonEnded` is cleared before the loop starts, because the loop runs only
// while it is false, and `_newSeason` stays set across the wait, because the previous end may
// already have passed and would end the new season at once.
Routine SeasonManager::NewSeason(bool next) {
    IPreferences& prefs = *Services().prefs;
    // At the largest int the number stays as it is, since adding one would overflow.
    if (next && _seasonNumber < std::numeric_limits<int>::max()) {
        _seasonNumber += 1;
        EncryptionManager::SaveInt(SeasonNumberKey, _seasonNumber);
        _seasonNameText = std::string(SeasonNamePrefix) + std::to_string(_seasonNumber);
    }
    prefs.DeleteKey(SeasonEndedKey);
    _seasonTimeText.clear();
    seasonEnded = false;
    _newSeason = true;
    StartLoop();
    // Gives the restarted loop a second to fetch a fresh time. Without an answer by then, the last
    // web time or the device clock is used.
    co_await WaitSeconds{1.0f};

    prefs.DeleteKey(oldSeasonEndTimeKey);
    const DateTime t = GetTimeNow();
    _seasonEndTime = SeasonTime::NewSeasonEnd(_season, t, _seasonEndTime);
    _pass.SeasonEndedPass = false;
    _pass.ResetPass();
    if (_seasonEndTime) {
        StoreEnd();
    }
    // `_newSeason` is still set here, so this step only clears the label; the maximum makes the
    // next frame's step draw the new countdown.
    _remainingTime = std::numeric_limits<std::int64_t>::max();
    Step();
    _newSeason = false;
}

DateTime SeasonManager::GetTimeNow() const {
    return _worldTimeNow ? *_worldTimeNow : Services().clock->UtcNow();
}

void SeasonManager::CheckSeasonTime() {
    if (!seasonEnded) {
        StartLoop();
    }
}

// Ignored while a season is starting, so two quick calls in season 3 lead to season 4, not 5.
void SeasonManager::TestNewSeason() {
    if (_newSeason) {
        return;
    }
    _newSeasonRoutine.StopAll();
    _newSeasonRoutine.Start(NewSeason(true));
}

void SeasonManager::EndBoostedXp() {
    if (_booster != nullptr) {
        _booster->EndXpBoost();
    }
}

void SeasonManager::LoadBattlePassEndStatus() {
    _pass.EndPassSeason();
}

// Pausing saves the end. Resuming takes over a stored end that differs from the one in memory,
// while a missing or unreadable one leaves memory untouched.
void SeasonManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (_seasonEndTime) {
            StoreEnd();
        }
        return;
    }
    const std::optional<DateTime> stored = LoadStoredEnd();
    if (stored && (!_seasonEndTime || *stored != *_seasonEndTime)) {
        _seasonEndTime = stored;
    }
}

// Saves the end before stopping the routines; the destructor only stops them.
void SeasonManager::OnDestroy() {
    if (_seasonEndTime) {
        StoreEnd();
    }
    _loop.StopAll();
    _newSeasonRoutine.StopAll();
}

// Requires `_seasonEndTime` to be set, as it is dereferenced unchecked; callers test or assign it
// first.
void SeasonManager::StoreEnd() const {
    EncryptionManager::Save(seasonEndTimeKey, RoundTripFormat::Format(_seasonEndTime->ToUniversal()));
}

// The device offset matters only for text without a zone: 09:00:00 at two hours ahead reads as
// 07:00:00 universal. Missing and unreadable text both give an empty result.
std::optional<DateTime> SeasonManager::LoadStoredEnd() const {
    const std::optional<std::string> text = EncryptionManager::Load<std::string>(seasonEndTimeKey);
    DateTime end;
    if (!text || !SeasonTime::ParseIsoDateTime(*text, Services().clock->Now().offsetTicks, end)) {
        return std::nullopt;
    }
    return end;
}

}  // namespace simmer
