#pragma once
// The lives rules the level screens apply, in one place: play needs a life, the life of a started
// level goes 2 s later, a won level gives it back, quitting at full lives costs one. One attempt at
// a level never costs more than one life, whatever the timing of the quit.
namespace simmer {

namespace LevelLives {

constexpr float RemoveLifeDelay = 2.0f;

int Lives();
bool HasLives();
bool IsMaxLives();
void RemoveLife();
void AddLife();

// Play was pressed: the attempt's life goes RemoveLifeDelay seconds from now.
void StartAttempt();
// A replay: the new attempt's life goes at once.
void StartChargedAttempt();
// The player quits the level: the attempt's life goes now if it is still due, or when lives are
// full and the attempt has not cost one yet.
void ChargeOnQuit();

}  // namespace LevelLives
}  // namespace simmer
