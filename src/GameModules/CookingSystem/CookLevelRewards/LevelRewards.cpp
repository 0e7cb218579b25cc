/*
 * Grants one random ingredient whenever the finished level number is a multiple of the period.
 * Init stores the pool and subscribes to the level-complete event, LevelComplete filters the pool
 * through OpenEntries and draws from the result, and the unit goes into the fridge. Init must run
 * first: without a fridge LevelComplete returns early.
 */
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"

#include <algorithm>
#include <limits>

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "puzzle/level/LevelController.h"

namespace simmer {

void LevelRewards::Init(Inventory& fridge, int period, std::vector<IngredientData> pool,
                        std::map<std::string, std::int32_t> fromLevel) {
    _fridge = &fridge;
    _period = period;
    _pool = std::move(pool);
    _fromLevel = std::move(fromLevel);
    if (ui != nullptr) {
        ui->Hide();
    }
    _levelComplete = LevelController::OnLevelComplete.Subscribe([this](int index) { LevelComplete(index); });
}

void LevelRewards::Disable() {
    _levelComplete.Reset();
}

void LevelRewards::LevelComplete(int levelIndex) {
    // The index is widened before adding one, so the largest int cannot overflow. With a period of
    // 10, index 9 gives level 10 and a reward; index -1 gives level 0, which divides evenly too
    // and is stopped only by the level < _period test.
    const long long level = static_cast<long long>(levelIndex) + 1;
    if (_fridge == nullptr || _period <= 0 || level < _period || level % _period != 0 || _pool.empty()) {
        return;
    }
    // These pointers refer into _pool, so the pool must not change while the entry is in use.
    const std::vector<const IngredientData*> open = OpenEntries(_pool, _fromLevel, level);
    if (open.empty()) {
        return;
    }
    const IngredientData& entry =
        *open[static_cast<std::size_t>(Services().random->Range(0, static_cast<int>(open.size())))];
    // One unit, whatever the pool entry's amount says; the popup shows the entry as authored.
    _fridge->Add(entry.ingredientSO, 1);
    if (ui != nullptr) {
        ui->Set(entry);
        ui->Show();
    }
    // Listeners run when the fridge already holds the unit but before the saved counter goes up.
    OnReward.Raise(entry);
    IPreferences& prefs = *Services().prefs;
    const int received = std::max(prefs.GetInt(RewardsReceivedKey, 0), 0);  // saturating, from zero
    prefs.SetInt(RewardsReceivedKey, received < std::numeric_limits<int>::max() ? received + 1 : received);
}

std::vector<const IngredientData*> LevelRewards::OpenEntries(const std::vector<IngredientData>& pool,
                                                            const std::map<std::string, std::int32_t>& fromLevel,
                                                            long long level) {
    std::vector<const IngredientData*> open;
    for (const IngredientData& e : pool) {
        const auto from = e.NotNull() ? fromLevel.find(e.ingredientSO->saveId) : fromLevel.end();
        if (from == fromLevel.end() || from->second <= level) {
            open.push_back(&e);
        }
    }
    return open;
}

}  // namespace simmer
