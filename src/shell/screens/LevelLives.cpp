/*
 * Forwards each call to the static LivesManager operations; before the manager has its record,
 * HasLives() is false and changes do nothing.
 */
#include "shell/screens/LevelLives.h"

#include "shell/lives/LivesManager.h"

namespace simmer::LevelLives {

int Lives() {
    return LivesManager::Lives();
}
bool HasLives() {
    return LivesManager::Lives() > 0;
}
bool IsMaxLives() {
    return LivesManager::IsMaxLives();
}
void RemoveLife() {
    LivesManager::RemoveLife();
}
void AddLife() {
    LivesManager::AddLife();
}

}  // namespace simmer::LevelLives
