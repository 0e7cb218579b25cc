/*
 * Sends Adjust events on level completion. Both classes subscribe to the same event in their
 * constructors, so a level with its own token can cause two sends, one from each.
 */
#include "MobileTools/SDK/Adjust/AdjustLevelComplete.h"

#include "MobileTools/SDK/Analytics.h"
#include "puzzle/level/LevelController.h"
#include "utilities/Log.h"

namespace simmer {

AdjustLevelComplete::AdjustLevelComplete(Analytics& analytics) : _analytics(analytics) {
    _subscription = LevelController::OnLevelComplete.Subscribe([this](int level) { LevelComplete(level); });
}

void AdjustLevelComplete::LevelComplete(int levelIndex) {
    // The event carries a 0-based index and the table is keyed from 1: index 4 looks up level 5.
    const int n = levelIndex + 1;
    const auto& table = _analytics.Tokens().levelToken;
    const auto it = table.find(n);
    if (it == table.end()) {
        return;
    }
    _analytics.AdjustEvent(it->second);
    Log::Info("ADJUST: LevelComplete - " + std::to_string(n) + ", token: " + it->second);
}

ClearCacheData::ClearCacheData(Analytics& analytics) : _analytics(analytics) {
    _subscription = LevelController::OnLevelComplete.Subscribe(
        [this](int) { _analytics.AdjustEvent(_analytics.Tokens().levelCompleteAny); });
}

}  // namespace simmer
