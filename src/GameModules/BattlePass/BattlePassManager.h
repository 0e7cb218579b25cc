#pragma once
// The ladder of the pass: level, XP, tier unlocking, claiming and storage. Logic only; the page
// draws the cells, bars and labels from here and redraws on OnRefresh.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/BattlePass/BattlePassSO.h"
#include "GameModules/BattlePass/PassReward.h"
#include "utilities/Event.h"

namespace simmer {

class Kitchen;
class PassRewardGrants;
struct RecipeSO;

class BattlePassManager {
public:
    static constexpr std::string_view CurrentLevelKey = "currentLevel";
    static constexpr std::string_view NextLevelKey = "nextLevel";
    static constexpr std::string_view CurrentXpKey = "currentXP";
    static constexpr std::string_view TotalXpKey = "totalXP";
    static constexpr std::string_view ExtraLevelKey = "extraLevel";
    // XP the last cooked meal earned, for the meal popup shown when it is collected (maybe a run later).
    static constexpr std::string_view LastMealXpKey = "lastMealXP";
    static constexpr std::string_view FreeClaimedSuffix = "_freeClaimed";
    static constexpr std::string_view PaidClaimedSuffix = "_paidClaimed";
    static constexpr std::string_view ClaimingMessage = "Claiming reward: ";
    static constexpr std::string_view AlreadyClaimedMessage = "This free reward has already been claimed.";
    static constexpr std::string_view LockedMessage = "[Battle Pass]: this tier is not reached yet: ";
    static constexpr std::string_view LevelLabelPrefix = "Current\nLevel ";
    static constexpr std::string_view MaxLabel = "MAX";
    static constexpr std::string_view XpLabelFormat = "{0} / {1}";
    static constexpr std::string_view NextRewardPrefix = "Next reward:\nLevel ";
    static constexpr int DefaultExpPerIngredient = 25;

    BattlePassManager(const BattlePassSO& so, PassRewardGrants& grants);
    ~BattlePassManager();

    // The running pass once initialised, or null: the menu badges read IsAnyReward after OnChange.
    static BattlePassManager* instance;
    BattlePassManager(const BattlePassManager&) = delete;
    BattlePassManager& operator=(const BattlePassManager&) = delete;

    // Start-up, once: loads the pass and the claimed flags, fills the cells and counts every meal
    // the kitchen cooks (no kitchen: XP comes only through AddXP).
    void Init(Kitchen* kitchen, int expPerIngredient);
    // XP for a cooked meal: its number of ingredients times the XP per ingredient.
    void KitchenComplete(const RecipeSO* recipe);
    // Boosted into the level's XP, unboosted into the season's total; can cross several tiers.
    void AddXP(int amount);
    // What AddXP(amount) would credit now: boosted while the booster runs, unboosted at the last
    // level (only the season's total grows), 0 once the season ended.
    int Credit(int amount) const;
    // XP credited for the last meal the kitchen announced.
    int LastMealXp() const;
    // Gives the cell's reward once; refused when already claimed or not reached.
    void ClaimFreeReward(PassReward& cell);
    void ClaimPaidReward(GoldPassReward& cell);
    void GiveReward(const BattlePassReward& reward);

    // An unlocked, unclaimed cell on either track.
    bool IsAnyReward() const;
    const std::vector<std::unique_ptr<PassReward>>& FreeRewardTiers() const { return freeRewardTiers; }
    const std::vector<std::unique_ptr<GoldPassReward>>& PaidRewardTiers() const { return paidRewardTiers; }
    const std::vector<PassTierProgressBar>& Bars() const { return _bars; }

    // Reloads the pass from storage.
    void EndPassSeason();
    // Hides the tier list / shows it and reloads.
    void PassOffline();
    void PassOnline();
    bool IsPassShown() const { return _passShown; }
    // A new, empty pass: level 0, nothing claimed.
    void ResetPass();

    int Level() const { return _level; }
    int NextLevel() const { return _nextLevel; }
    int Xp() const { return _xp; }
    int TotalXp() const { return _totalXp; }
    int ExtraLevel() const { return _extraLevel; }
    int LastLevel() const { return _so.maxLevelPaid; }
    int ExpPerIngredient() const { return _expPerIngredient; }
    bool IsLastLevel() const { return _level >= _so.maxLevelPaid; }
    // XP the current level needs (the extra-reward scale at the last level).
    int Need() const;
    const BattlePassSO& SO() const { return _so; }

    const std::string& LevelLabel() const { return _levelLabel; }
    const std::string& XpLabel() const { return _xpLabel; }
    const std::string& NextRewardLabel() const { return _nextRewardLabel; }
    // The tier the list scrolls to: the current one, the one before at the last level.
    int ScrollIndex() const;

    // Set by the booster: cooked XP is multiplied while on.
    bool xpBooster = false;
    int xpBoostMultiplier = 0;
    // While either is set XP is ignored; the season sets SeasonEndedPass when it ends. Offline
    // play keeps earning, so the clock never sets SeasonOffline.
    bool SeasonOffline = false;
    bool SeasonEndedPass = false;

    // After every XP gain and every claim.
    Event<> OnChange;
    // After anything the page draws changed (cells, bars, labels, shown or hidden).
    Event<> OnRefresh;
    // The tier list should scroll to this tier.
    Event<int> OnScrollTo;

private:
    const BattlePassSO& _so;
    PassRewardGrants& _grants;
    int _level = 0;
    int _nextLevel = 1;
    int _xp = 0;
    int _totalXp = 0;
    int _extraLevel = 0;
    int _expPerIngredient = DefaultExpPerIngredient;
    std::vector<std::unique_ptr<PassReward>> freeRewardTiers;
    std::vector<std::unique_ptr<GoldPassReward>> paidRewardTiers;
    std::vector<PassTierProgressBar> _bars;
    std::map<const PassReward*, bool> _freeClaimed;
    std::map<const GoldPassReward*, bool> _paidClaimed;
    std::string _levelLabel;
    std::string _xpLabel;
    std::string _nextRewardLabel;
    bool _passShown = true;
    SubscriptionBag _links;

    void Load();
    void LoadPassInts();
    void SavePass() const;
    void UnlockReachedTiers();
    void LoadClaimedFlags();
    void SaveFreeClaimed() const;
    void SavePaidClaimed() const;
    void RefreshLabels();
    void RefreshBars();
};

}  // namespace simmer
