#pragma once
// The tier cells of the two tracks. A cell holds its reward and its claim state; the page draws
// it from these fields and its claim button raises OnClaim for the pass to decide.
#include <string>

#include "GameModules/BattlePass/BattlePassReward.h"
#include "utilities/Event.h"

namespace simmer {

struct BattlePassSetup;

// One free-track cell, and each half of a gold cell.
class PassReward {
public:
    explicit PassReward(std::string name = {}) : _name(std::move(name)) {}
    PassReward(const PassReward&) = delete;
    PassReward& operator=(const PassReward&) = delete;

    // The cell object's name; its claimed flag is stored under this name.
    const std::string& Name() const { return _name; }

    BattlePassReward reward;
    bool claimed = false;
    bool IsUnlock = false;
    // Authored: the reward holder is hidden (a gold half whose type is None, too).
    bool skipReward = false;
    std::string icon;
    std::string amountText;

    bool ReadyToClaim() const { return IsUnlock && !claimed; }
    bool NotClaim() const { return !claimed; }

    // Icon and amount label from the setup; the icon stays when the setup has none for the kind.
    void Fill(const BattlePassSetup& setup);
    void Lock() {
        IsUnlock = false;
        claimed = false;
    }
    void Unlock() { IsUnlock = true; }

    // The claim button.
    Event<PassReward&> OnClaim;

private:
    std::string _name;
};

// One gold-track cell: two rewards shown through two half cells, claimed together.
class GoldPassReward {
public:
    explicit GoldPassReward(std::string name = {})
        : reward_1(name + "/Reward1"), reward_2(name + "/Reward2"), _name(std::move(name)) {}
    GoldPassReward(const GoldPassReward&) = delete;
    GoldPassReward& operator=(const GoldPassReward&) = delete;

    const std::string& Name() const { return _name; }

    BattlePassReward reward_one;
    BattlePassReward reward_two;
    PassReward reward_1;
    PassReward reward_2;
    bool claimed = false;
    bool IsUnlock = false;

    bool ReadyToClaim() const { return IsUnlock && !claimed; }
    bool NotClaim() const { return !claimed; }

    // Copies the two rewards into the halves and fills both; a half of type None is hidden.
    void Fill(const BattlePassSetup& setup);
    void Lock();
    void Unlock();
    void SetClaimed(bool value);

    Event<GoldPassReward&> OnClaim;

private:
    std::string _name;
};

// The bar between tier b and tier b + 1 as the page draws it.
struct PassTierProgressBar {
    int tierLevel = 0;
    float fill = 0.0f;  // 0..1
    bool lockedOverlay = true;
    bool skipButton = false;
};

}  // namespace simmer
