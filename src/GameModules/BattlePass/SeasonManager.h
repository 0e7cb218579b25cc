#pragma once
// The season clock: when the season ends, its countdown text, the season end and the start of a
// new season (which resets the pass). Time comes from a web time service, with the device's
// universal time when the service cannot be reached; the platform's reachability decides whether
// the pass is shown at all ("Offline").
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "GameModules/BattlePass/BattlePassSO.h"
#include "GameModules/BattlePass/WorldTimeSource.h"
#include "utilities/DateTime.h"
#include "utilities/Routine.h"

namespace simmer {

class BattlePassManager;
class XPBooster;

class SeasonManager {
public:
    static constexpr std::string_view SeasonEndedKey = "SeasonEnded";
    // The number of the running season once a next one has been started (the authored number
    // counts the first).
    static constexpr std::string_view SeasonNumberKey = "SeasonNumber";
    static constexpr std::string_view SeasonNamePrefix = "Season ";
    static constexpr std::string_view SeasonHasEndedText = "Season has ended";
    static constexpr std::string_view SeasonHasEndedMessage = "Season has ended.";
    static constexpr std::string_view OfflineText = "Offline";
    static constexpr std::string_view WorldTimeMember = "Datetime";
    static constexpr std::string_view UrlSetting = "worldTimeUrl";
    static constexpr std::string_view UnreadableEndMessage =
        "[Battle Pass]: the stored season end is unreadable; the season runs its length from now";
    // Reachability is asked this often, not every frame: the system query lists interfaces.
    static constexpr float ReachabilityPollSeconds = 1.0f;

    SeasonManager(BattlePassManager& pass, const SeasonSO& season, std::string worldTimeUrl);
    ~SeasonManager();
    SeasonManager(const SeasonManager&) = delete;
    SeasonManager& operator=(const SeasonManager&) = delete;

    void SetBooster(XPBooster* booster) { _booster = booster; }

    // When created: an ended season stays ended, the first start ever begins a season, a stored
    // one is timed.
    void Start();
    // Per frame.
    void Update(float deltaTime);
    void OnApplicationPause(bool paused);
    void OnDestroy();

    // ---- operations for controls ----
    // The last web time, or the device's universal time before the first answer.
    DateTime GetTimeNow() const;
    // Restarts the world-time loop unless the season has ended.
    void CheckSeasonTime();
    // Starts a new season now (resets the pass).
    void TestNewSeason();
    void EndBoostedXp();
    void LoadBattlePassEndStatus();

    const std::string& SeasonNameText() const { return _seasonNameText; }
    const std::string& SeasonTimeText() const { return _seasonTimeText; }
    bool SeasonEnded() const { return seasonEnded; }
    // The platform's last reachability answer.
    bool IsReachable() const { return _reachable; }
    bool IsNewSeasonStarting() const { return _newSeason; }
    std::optional<DateTime> SeasonEndTime() const { return _seasonEndTime; }
    std::optional<DateTime> WorldTimeNow() const { return _worldTimeNow; }
    std::int64_t RemainingTicks() const { return _remainingTime; }
    const WorldTimeSource& Source() const { return _source; }

    std::string seasonEndTimeKey = "Season1EndTime";
    std::string oldSeasonEndTimeKey = "Nothing";

private:
    BattlePassManager& _pass;
    const SeasonSO& _season;
    XPBooster* _booster = nullptr;
    WorldTimeSource _source;
    std::optional<DateTime> _seasonEndTime;
    std::optional<DateTime> _worldTimeNow;
    std::int64_t _remainingTime = std::numeric_limits<std::int64_t>::max();
    bool seasonEnded = false;
    bool _newSeason = false;
    bool _offlineShown = false;
    bool _reachable = true;
    float _reachabilityAge = ReachabilityPollSeconds;
    std::string _seasonNameText;
    int _seasonNumber = 1;
    std::string _seasonTimeText;
    RoutineOwner _loop;
    RoutineOwner _newSeasonRoutine;

    Routine WorldTimeLoop();
    // `next`: a season after one that ran (not the very first), which counts one up.
    Routine NewSeason(bool next);
    void StartLoop();
    void Step();
    void EndSeason();
    void StoreEnd() const;
    std::optional<DateTime> LoadStoredEnd() const;
    void DrawCountdown();
};

}  // namespace simmer
