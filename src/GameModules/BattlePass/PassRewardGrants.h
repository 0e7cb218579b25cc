#pragma once
// Where the pass hands out its rewards: the live-ops grants (currencies and power-ups) plus
// unlimited lives, and where the XP boost offers are paid for.
#include "GameModules/DailyLogins/RewardGrants.h"

namespace simmer {

class PassRewardGrants {
public:
    virtual ~PassRewardGrants() = default;
    virtual void AddCurrency(CurrencyType type, std::int32_t amount) = 0;
    virtual void AddPowerUp(PUType type, int amount) = 0;
    virtual void StartInfiniteLives(double seconds) = 0;
    // Takes the amount when the balance holds it; false (nothing taken) otherwise.
    virtual bool Spend(CurrencyType type, std::int32_t amount) = 0;
};

// The running game's currency store, power-up controller and lives manager.
class GamePassRewardGrants final : public PassRewardGrants {
public:
    void AddCurrency(CurrencyType type, std::int32_t amount) override { _grants.AddCurrency(type, amount); }
    void AddPowerUp(PUType type, int amount) override { _grants.AddPowerUp(type, amount); }
    void StartInfiniteLives(double seconds) override;
    bool Spend(CurrencyType type, std::int32_t amount) override;

private:
    GameRewardGrants _grants;
};

}  // namespace simmer
