#pragma once
// The built-in player: plays a number of levels through the real tap path (pointer presses at the
// tile's place on screen) and prints one line per level. Its choice: complete a pair in the dock,
// else an uncovered tile whose kind already waits in the dock, else the uncovered tile that
// uncovers most.
#include <cstdio>
#include <functional>
#include <string>

#include "utilities/Event.h"

namespace simmer {

class Application;
class LevelController;
class PuController;
class TileBehavior;

class AutoplayBot {
public:
    static constexpr int FramesBetweenTaps = 6;

    // `levels` levels, then the application is asked to quit. Lines go to `out`.
    AutoplayBot(Application& app, LevelController& controller, int levels, std::FILE* out = stdout);

    // Once per frame, after the frame's updates.
    void Step();
    // With a controller the bot also uses power-ups once the dock is about to fill.
    void UsePowerUps(PuController* powerUps) { _powerUps = powerUps; }
    int PowerUpsUsed() const { return _powerUpsUsed; }

    // The tile the bot would tap now, or null.
    TileBehavior* ChooseTile() const;
    int TapsThisLevel() const { return _taps; }
    // A revive goes on with the level that failed: no level start is raised for it.
    void ResumeLevel() { _levelOpen = true; }
    int LevelsPlayed() const { return _played; }
    bool Finished() const { return _played >= _levels; }

    // The screen point (output pixels) where a press reaches this tile first; false when no part
    // of it is reachable right now. With `uiCovers` false a popup or button over the board is
    // ignored: the board itself still offers the tile.
    static bool TapPoint(Application& app, const TileBehavior& tile, float& x, float& y, bool uiCovers = true);
    // Presses the tile on a visible part of its own; false with the reason when none shows.
    static bool PressTile(Application& app, const TileBehavior& tile, std::string& error);

private:
    Application& _app;
    LevelController& _controller;
    int _levels;
    std::FILE* _out;
    int _played = 0;
    int _taps = 0;
    int _cooldown = 0;
    bool _levelOpen = false;
    PuController* _powerUps = nullptr;
    int _powerUpsUsed = 0;
    SubscriptionBag _subscriptions;

    // True when a power-up was used because the next tap would leave the dock nearly full.
    bool TryPowerUp(const TileBehavior* next);

    void EndLevel(int level, bool completed);
};

}  // namespace simmer
