#pragma once
// What the game flow needs of the level controller: load, unload, revive and the level numbering,
// plus the two end-of-level reports. The puzzle sits below the shell, so the level controller's
// reports come up through this seam instead of calling the game controller.
#include <functional>

#include "utilities/Event.h"

namespace simmer {

struct BackgroundData;
class LevelData;
class PreloadedLevelData;

class LevelFlow {
public:
    virtual ~LevelFlow() = default;

    virtual void Initialise() = 0;
    // Loads and starts level number `index` (0-based); onLoaded runs when the spawn has finished.
    virtual void LoadLevel(int index, std::function<void()> onLoaded) = 0;
    // A fully laid-out level (the first-level tutorial); it leaves the level numbering alone.
    virtual void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                 const BackgroundData* backgroundData, bool animateDock,
                                 std::function<void()> onLoaded) = 0;
    virtual void UnloadLevel() = 0;
    // Flies up to `count` tiles from the dock back to the board.
    virtual void ReturnTiles(int count) = 0;
    // The first never-completed level number and the one being played (0-based).
    virtual int MaxReached() const = 0;
    virtual int Displayed() const = 0;
    // Coins of the level just completed.
    virtual int CurrentReward() const = 0;
    // Both level numbers at once: reached = levels, displayed = levels - 1.
    virtual void SetMaxLevels(int levels) = 0;
    // Sets the stored level number and the catalogue level of the next play (developer controls).
    virtual void SetStoredLevel(int displayIndex, int realIndex) = 0;
    virtual int StoredRealLevel() const = 0;
    // False when the catalogue holds no level, so no level screen may open.
    virtual bool HasLevels() const { return true; }

    // Raised by the level controller: the board was cleared / the dock is full.
    Event<> OnCompletedReport;
    Event<> OnFailedReport;
    // The game flow answers whether a level is in play (the level controller asks before failing).
    std::function<bool()> isGameActive = [] { return false; };
};

}  // namespace simmer
