#pragma once
// The random ingredient reward: after every `period`-th level the fridge gets one unit of an
// ingredient drawn from the authored pool, shown in the reward popup.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "utilities/Event.h"

namespace simmer {

class Inventory;
class LevelRewardsUI;

class LevelRewards {
public:
    static constexpr std::string_view RewardsReceivedKey = "LevelRewardsRecieved";

    explicit LevelRewards(LevelRewardsUI* ui) : ui(ui) {}

    LevelRewardsUI* ui;

    // Raised after a random reward was granted, with the pool entry as authored.
    Event<const IngredientData&> OnReward;

    // Keeps the fridge, the period and the pool, hides the popup and listens to level completion.
    // `fromLevel` holds the level number from which an ingredient (by saveId) joins the draw.
    void Init(Inventory& fridge, int period, std::vector<IngredientData> pool,
              std::map<std::string, std::int32_t> fromLevel = {});
    // Stops listening (the component going away).
    void Disable();
    // The level-complete rule for the 0-based level index.
    void LevelComplete(int levelIndex);
    // The pool entries open at level number `level`: those whose ingredient has no from-level or
    // one at most `level`.
    static std::vector<const IngredientData*> OpenEntries(const std::vector<IngredientData>& pool,
                                                          const std::map<std::string, std::int32_t>& fromLevel,
                                                          long long level);

private:
    Inventory* _fridge = nullptr;
    int _period = 10;
    std::vector<IngredientData> _pool;
    std::map<std::string, std::int32_t> _fromLevel;
    Subscription _levelComplete;
};

}  // namespace simmer
