#pragma once
// The lives rules the level screens apply, in one place: play needs a life, the life of a started
// level goes 2 s later, a won level gives it back, quitting at full lives costs one.
namespace simmer {

namespace LevelLives {

constexpr float RemoveLifeDelay = 2.0f;

int Lives();
bool HasLives();
bool IsMaxLives();
void RemoveLife();
void AddLife();

}  // namespace LevelLives
}  // namespace simmer
