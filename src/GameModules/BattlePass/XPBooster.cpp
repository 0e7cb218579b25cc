/*
 * Keeps one boost as an end time and a multiplier, both stored so that it survives a restart.
 * Buying an offer pays first and then runs a short activation routine that works out the new end.
 * Meanwhile a loop refreshes `timeNow`, and the per-frame update hands the multiplier to the pass
 * and ends the boost when its time is up. `xpBoosted` keeps the loop running, and
 * `newBoostStarting` shields a boost whose end is not worked out yet.
 */
#include "GameModules/BattlePass/XPBooster.h"

#include <algorithm>
#include <memory>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/PassRewardGrants.h"
#include "GameModules/BattlePass/SeasonManager.h"
#include "GameModules/BattlePass/SeasonTime.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/EncryptionManager.h"
#include "save/RoundTripFormat.h"
#include "utilities/Log.h"

namespace simmer {

XPBooster::XPBooster(BattlePassManager& pass, PassRewardGrants& grants, std::string worldTimeUrl)
    : _pass(pass),
      _grants(grants),
      _source(std::move(worldTimeUrl), std::string(WorldTimeMember)),
      _loop(Services().routines),
      _activation(Services().routines) {}

XPBooster::~XPBooster() {
    _loop.StopAll();
    _activation.StopAll();
}

// The stored end decides whether there is a boost at all. The season's end is read from its saved
// flag, not from the season clock, so it does not matter which of the two starts first.
void XPBooster::Start() {
    IPreferences& prefs = *Services().prefs;
    if (!prefs.HasKey(xpBoostDurationKey)) {
        return;
    }
    if (prefs.HasKey(xpBoostMultiplierKey)) {
        // A multiplier below 1 would take XP away instead of adding it.
        currentTokenMultiplier = std::max(1, EncryptionManager::LoadInt(xpBoostMultiplierKey, currentTokenMultiplier));
    }
    xpBoostDuration = LoadStoredEnd();
    // An unreadable end cannot be timed, so the boost is ended and its key removed instead of
    // running on without limit.
    if (!xpBoostDuration || EncryptionManager::LoadInt(SeasonManager::SeasonEndedKey, 0) == 1) {
        EndXpBoost();
        return;
    }
    xpBoosted = true;
    StartLoop();
}

void XPBooster::StartLoop() {
    _loop.StopAll();
    _loop.Start(WorldTimeLoop());
}

// Asking once a minute above an hour costs the label nothing, because `Update` moves the last
// answer on by the device clock.
Routine XPBooster::WorldTimeLoop() {
    while (xpBoosted) {
        auto answered = std::make_shared<bool>(false);
        _source.Request([this, answered](const DateTime& now) {
            timeNow = now;
            *answered = true;
        });
        co_await WaitUntil{[&answered] { return *answered; }};
        const std::int64_t remaining =
            xpBoostDuration && timeNow ? xpBoostDuration->UtcTicks() - timeNow->UtcTicks() : remainingXpBoostTime;
        co_await WaitSeconds{remaining <= DateTime::TicksPerHour ? 1.0f : 60.0f};
    }
}

// Without a network the label is empty and the end is not judged; a boost that ran out meanwhile
// ends on the first reachable frame.
void XPBooster::Update(bool reachable) {
    _reachable = reachable;
    if (!_reachable || !xpBoosted) {
        _boostTimeText.clear();
        return;
    }
    const std::optional<DateTime> now = Now();
    if (!now || !xpBoostDuration) {
        return;
    }
    _pass.xpBoostMultiplier = currentTokenMultiplier;
    _pass.xpBooster = true;
    const std::int64_t remaining = xpBoostDuration->UtcTicks() - now->UtcTicks();
    if (remaining != remainingXpBoostTime) {
        remainingXpBoostTime = remaining;
        _boostTimeText = SeasonTime::BoostCountdown(currentTokenMultiplier, remaining);
    }
    // During activation `xpBoostDuration` may still hold an earlier end that has passed, and the
    // flag keeps that from ending the new boost.
    if (remaining <= 0 && !newBoostStarting) {
        EndXpBoost();
    }
}

// Also called when no boost runs, for example at the season's end; the event is raised only if one
// did. `Store` writes the end and a multiplier of 1, then the end key is deleted, so the next
// `Start` finds nothing to resume.
void XPBooster::EndXpBoost() {
    xpBoostDuration = Services().clock->UtcNow();
    _pass.xpBoostMultiplier = 0;
    _pass.xpBooster = false;
    currentTokenMultiplier = 1;
    Store();
    Services().prefs->DeleteKey(xpBoostDurationKey);
    Services().prefs->Flush();
    // Ended means ended: a boost still marked running would end again every frame.
    const bool wasBoosted = xpBoosted;
    xpBoosted = false;
    _boostTimeText.clear();
    remainingXpBoostTime = std::numeric_limits<std::int64_t>::max();
    if (wasBoosted) {
        OnBoostChanged.Raise();
    }
}

// A call during another activation's one-second wait replaces it, so only the later time is added.
void XPBooster::ActivateXpBoost(int hours, int minutes) {
    _activation.StopAll();
    _activation.Start(Activate(hours, minutes));
}

// Waits a second so the restarted loop can bring a fresh time, and uses the device clock if no
// answer has come. With a stored end of 10:40:00 and one hour bought at 10:00:00, the new end is
// 11:40:02; bought at 11:00:00, it is 12:00:02.
Routine XPBooster::Activate(int hours, int minutes) {
    xpBoosted = true;
    newBoostStarting = true;
    StartLoop();
    co_await WaitSeconds{1.0f};
    const DateTime now = Now().value_or(Services().clock->UtcNow());
    DateTime base = now;
    if (Services().prefs->HasKey(xpBoostDurationKey)) {
        // A running boost is extended; one whose end already passed starts again from now.
        if (const std::optional<DateTime> stored = LoadStoredEnd(); stored && *stored > now) {
            base = *stored;
        }
    }
    xpBoostDuration = base.ToUniversal().AddTicks(hours * DateTime::TicksPerHour + minutes * DateTime::TicksPerMinute +
                                                  2 * DateTime::TicksPerSecond);
    Store();
    newBoostStarting = false;
    // Hands over the multiplier and draws the label now, before the listeners of the event look at
    // them.
    Update(_reachable);
    OnBoostChanged.Raise();
}

// Refusals for an ended season or a boost still starting come before `Spend`, so they cost
// nothing.
bool XPBooster::ActivateXpBoostWithToken(const XPBoosterToken& token) {
    if (EncryptionManager::LoadInt(SeasonManager::SeasonEndedKey, 0) == 1) {
        Log::Warning(SeasonOverMessage);
        return false;
    }
    if (newBoostStarting) {
        return false;
    }
    if (!_grants.Spend(token.tokenCost.currency, token.tokenCost.amount)) {
        Log::Warning(std::string(NotEnoughMessage) + token.tokenName);
        OnNotEnough.Raise(token);
        return false;
    }
    Log::Info(std::string(BoostStartedMessage) + token.tokenName);
    // There is one multiplier for the whole boost, so time left over takes the new one too: 20
    // minutes left at 2 plus an hour at 3 gives 80 minutes at 3. Values below 1 are raised to 1.
    currentTokenMultiplier = std::max(1, token.xpMultiplier);
    ActivateXpBoost(token.boostHours, token.boostMinutes);
    return true;
}

void XPBooster::CheckXpTime() {
    if (xpBoosted) {
        StartLoop();
    }
}

// Nothing is saved here because activation and ending have already stored their changes.
void XPBooster::OnDestroy() {
    _loop.StopAll();
    _activation.StopAll();
}

// Empty until the first answer, which makes `Update` leave a resumed boost alone until there is a
// time to judge it by.
std::optional<DateTime> XPBooster::Now() const {
    if (!timeNow) {
        return std::nullopt;
    }
    return _source.MovedOn(*timeNow);
}

// The multiplier is written even when there is no end to store.
void XPBooster::Store() const {
    if (xpBoostDuration) {
        EncryptionManager::Save(xpBoostDurationKey, RoundTripFormat::Format(xpBoostDuration->ToUniversal()));
    }
    EncryptionManager::SaveInt(xpBoostMultiplierKey, currentTokenMultiplier);
}

// An empty result ends the boost in `Start`, but in `Activate` it only means counting from now.
std::optional<DateTime> XPBooster::LoadStoredEnd() const {
    const std::optional<std::string> text = EncryptionManager::Load<std::string>(xpBoostDurationKey);
    DateTime end;
    if (!text || !SeasonTime::ParseIsoDateTime(*text, Services().clock->Now().offsetTicks, end)) {
        return std::nullopt;
    }
    return end;
}

}  // namespace simmer
