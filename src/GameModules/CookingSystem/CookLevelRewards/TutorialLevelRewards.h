#pragma once
// The cooking tutorial's fixed rewards: after the authored level numbers the fridge gets the
// authored ingredients, once per level number, shown on the level-complete screen. After the fifth
// level the complete screen goes back to the main menu, where the tutorial continues.
#include <vector>

#include "GameModules/CookingSystem/CookLevelRewards/LevelReward.h"
#include "GameModules/CookingSystem/CookTutorials/KitchenTutorialSave.h"
#include "utilities/Event.h"

namespace simmer {

class Inventory;
class LevelRewardsUI;
class UIComplete;

class TutorialLevelRewards {
public:
    // The level index after which the complete screen returns to the main menu.
    static constexpr int ForceQuitLevelIndex = 4;

    explicit TutorialLevelRewards(std::vector<LevelReward> rewards) : levelRewards(std::move(rewards)) {}

    std::vector<LevelReward> levelRewards;

    // A reward was granted; the tutorial saves its progress.
    Event<> OnReward;

    // Starts listening to level completion. `rewardUI` and `complete` may be null.
    void Activate(KitchenTutorialSave& save, Inventory& fridge, LevelRewardsUI* rewardUI, UIComplete* complete);
    void Deactivate();
    bool IsActive() const { return _save != nullptr; }
    void LevelComplete(int levelIndex);

private:
    KitchenTutorialSave* _save = nullptr;
    Inventory* _fridge = nullptr;
    LevelRewardsUI* _rewardUI = nullptr;
    UIComplete* _complete = nullptr;
    Subscription _levelComplete;
    Subscription _nextLevel;
};

}  // namespace simmer
