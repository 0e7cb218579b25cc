#pragma once
// A timed XP multiplier for the pass, timed against its own web time service. A boost offer
// (XPBoosterToken) bought with a currency starts one or extends the running one.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "GameModules/BattlePass/WorldTimeSource.h"
#include "GameModules/BattlePass/XPBoosterToken.h"
#include "utilities/DateTime.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class BattlePassManager;
class PassRewardGrants;

class XPBooster {
public:
    static constexpr std::string_view WorldTimeMember = "datetime";
    static constexpr std::string_view UrlSetting = "WorldTimeAPIURL";
    static constexpr std::string_view NotEnoughMessage = "[Battle Pass]: not enough for the XP boost: ";
    static constexpr std::string_view SeasonOverMessage = "[Battle Pass]: the season has ended; no XP boost";
    static constexpr std::string_view BoostStartedMessage = "[Battle Pass]: XP boost started: ";

    XPBooster(BattlePassManager& pass, PassRewardGrants& grants, std::string worldTimeUrl);
    ~XPBooster();
    XPBooster(const XPBooster&) = delete;
    XPBooster& operator=(const XPBooster&) = delete;

    // When created: resumes a stored boost unless the season has ended.
    void Start();
    // Per frame: hands the multiplier to the pass, redraws the label, ends a boost whose time is up.
    // `reachable`: the platform reports a network (the season clock asks it).
    void Update(bool reachable);
    void OnDestroy();

    // Extends the running boost (or starts one from now) by the time given.
    void ActivateXpBoost(int hours, int minutes);
    // Pays the offer's cost and boosts by its multiplier for its time; false when the season has
    // ended or the balance is short (nothing paid).
    bool ActivateXpBoostWithToken(const XPBoosterToken& token);
    void EndXpBoost();
    // Restarts the world-time loop while boosted.
    void CheckXpTime();

    bool IsBoosted() const { return xpBoosted; }
    bool IsStarting() const { return newBoostStarting; }
    int CurrentTokenMultiplier() const { return currentTokenMultiplier; }
    std::optional<DateTime> BoostEnd() const { return xpBoostDuration; }
    std::int64_t RemainingTicks() const { return remainingXpBoostTime; }
    const std::string& BoostTimeText() const { return _boostTimeText; }

    std::string xpBoostDurationKey = "XpBoostTime";
    std::string xpBoostMultiplierKey = "XpBoostMultiplier";

    // After a boost started or ended.
    Event<> OnBoostChanged;
    // A boost offer refused because the balance was short.
    Event<const XPBoosterToken&> OnNotEnough;

private:
    BattlePassManager& _pass;
    PassRewardGrants& _grants;
    WorldTimeSource _source;
    int currentTokenMultiplier = 1;
    std::optional<DateTime> xpBoostDuration;
    std::optional<DateTime> timeNow;
    std::int64_t remainingXpBoostTime = std::numeric_limits<std::int64_t>::max();
    bool xpBoosted = false;
    bool newBoostStarting = false;
    std::string _boostTimeText;
    bool _reachable = true;
    RoutineOwner _loop;
    RoutineOwner _activation;

    Routine WorldTimeLoop();
    Routine Activate(int hours, int minutes);
    void StartLoop();
    void Store() const;
    // The last world time moved on by the device time since (a boost ends when its end passes).
    std::optional<DateTime> Now() const;
    std::optional<DateTime> LoadStoredEnd() const;
};

}  // namespace simmer
