/*
 * Turns level-complete events into ingredient grants. Activate stores the targets and subscribes;
 * each completed level then runs LevelComplete, which checks the authored rewards against the
 * save, records the level, fills the fridge and raises OnReward, until Deactivate drops the
 * subscriptions.
 */
#include "GameModules/CookingSystem/CookLevelRewards/TutorialLevelRewards.h"

#include <algorithm>

#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"
#include "puzzle/level/LevelController.h"
#include "shell/screens/UIComplete.h"

namespace simmer {

void TutorialLevelRewards::Activate(KitchenTutorialSave& save, Inventory& fridge, LevelRewardsUI* rewardUI,
                                    UIComplete* complete) {
    _save = &save;
    _fridge = &fridge;
    _rewardUI = rewardUI;
    _complete = complete;
    _levelComplete = LevelController::OnLevelComplete.Subscribe([this](int index) { LevelComplete(index); });
    if (_complete != nullptr && _rewardUI != nullptr) {
        _nextLevel = _complete->OnNextLevel.Subscribe([this] { _rewardUI->Hide(); });
    }
}

// Clearing _save makes IsActive false and turns a direct LevelComplete call into a no-op.
void TutorialLevelRewards::Deactivate() {
    _levelComplete.Reset();
    _nextLevel.Reset();
    _save = nullptr;
}

void TutorialLevelRewards::LevelComplete(int levelIndex) {
    if (_save == nullptr) {
        return;
    }
    // Rewards count levels from 1: index 4 is matched as level 5.
    const int level = levelIndex + 1;
    for (const LevelReward& reward : levelRewards) {
        auto& collected = _save->collectedRewards;
        if (reward.level != level || std::find(collected.begin(), collected.end(), level) != collected.end()) {
            continue;
        }
        // Recording the level number first keeps a second entry for the same level from paying.
        collected.push_back(level);
        _save->currentStep += 1;
        _fridge->Add(reward.ingredient.ingredientSO, reward.ingredient.amount);
        if (_rewardUI != nullptr) {
            _rewardUI->Set(reward.ingredient);
            _rewardUI->Show();
        }
        OnReward.Raise();
    }
    if (_complete != nullptr) {
        // Assigned on every completion, so index 4 sets the flag and index 5 clears it again.
        _complete->ForceQuitToMainMenu = levelIndex == ForceQuitLevelIndex;
    }
}

}  // namespace simmer
