#pragma once
// Lives: playing a level costs one, they refill one at a time on the wall clock up to the maximum,
// and they can be made infinite for a while. The count and the refill clock live in the record
// "Lives"; refills that fell due while the game was closed are granted at start. Counters and
// add-lives panels register here and are refreshed from here.
//
// One instance lives for the run; the static operations reach it and do nothing before it exists.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "save/TimeSpan.h"
#include "shell/lives/ILivesView.h"
#include "shell/lives/LivesData.h"
#include "shell/lives/LivesSave.h"
#include "utilities/Routine.h"

namespace simmer {

class LivesManager {
public:
    static constexpr std::string_view RecordName = "Lives";
    static constexpr float TickSeconds = 0.25f;
    static constexpr std::string_view NoRecordMessage =
        "[Lives]: The \"Lives\" record is not available; lives are kept for this run only.";
    static constexpr std::string_view BadCountMessage =
        "[Lives]: the stored livesCount {} is outside 0 to {}; it is clamped";

    explicit LivesManager(LivesData data);
    ~LivesManager();
    LivesManager(const LivesManager&) = delete;
    LivesManager& operator=(const LivesManager&) = delete;

    // Fetches the record (the record store must be loaded), catches up on refills, refreshes the
    // registered views and starts the refill or infinite-lives routine as needed.
    void Start();

    static LivesManager* instance();
    const LivesData& Data() const { return _data; }

    static std::int32_t Lives();
    // Sets the count and refreshes every counter and panel.
    static void SetLives(std::int32_t lives);
    static std::int32_t MaxLives();
    static std::int32_t LifeRestoreMinutes();
    static bool IsMaxLives();
    static bool IsInfinite();

    // With infinite lives nothing; otherwise one fewer (not below 0), and the refill clock starts
    // now unless a refill is already counting down.
    static void RemoveLife();
    // One more when below the maximum; the refill clock is left alone.
    static void AddLife();
    // Adds without cap or refresh (developer cheat).
    static void AddLives(std::int32_t amount);
    // Infinite lives for `durationSeconds` from now; lives are full meanwhile.
    static void StartInfiniteLives(double durationSeconds);

    // True when registered (the view is refreshed at once); false before the manager exists, in
    // which case the view tries again later.
    static bool AddIndicator(ILivesCounter* indicator);
    static void RemoveIndicator(ILivesCounter* indicator);
    static bool AddPanel(ILivesPanel* panel);
    static void RemovePanel(ILivesPanel* panel);

    bool IsRefillRunning() const { return _refill.IsRunning(); }
    bool IsInfiniteRoutineRunning() const { return _infinite.IsRunning(); }

private:
    LivesData _data;
    LivesSave* _save = nullptr;
    std::unique_ptr<LivesSave> _runOnlySave;
    std::vector<ILivesCounter*> _indicators;
    std::vector<ILivesPanel*> _addLivesPanels;
    RoutineOwner _routines;
    RoutineHandle _refill;
    RoutineHandle _infinite;
    bool _started = false;

    TimeSpan RefillSpan() const;
    // Grants every life that has come due since the refill clock's date; true when any did.
    bool CatchUp(const DateTime& now);
    static DateTime Now();
    void RefreshCounts();
    void Refresh(ILivesCounter& indicator) const;
    void ShowFullText();
    void StartRefill();
    void StartInfiniteRoutine();
    Routine RefillRoutine();
    Routine InfiniteLivesRoutine();
};

}  // namespace simmer
