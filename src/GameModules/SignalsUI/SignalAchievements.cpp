#include "GameModules/SignalsUI/SignalAchievements.h"

#include "GameModules/CookingSystem/CookAchievements/Achievements.h"

namespace simmer {

SignalAchievements::SignalAchievements(Achievements& achievements)
    : Signal(SignalType::Achievement), _achievements(achievements) {}

void SignalAchievements::Subscribe() {
    RefreshOn(_achievements.OnUnlock);
    RefreshOn(_achievements.OnCollected);
    // Reaching the last goal leaves its reward waiting with no goal to announce: no OnUnlock.
    RefreshOn(_achievements.OnDisplay);
}

bool SignalAchievements::Evaluate() const {
    return _achievements.HasNewAchievement();
}

}  // namespace simmer
