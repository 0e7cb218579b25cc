#pragma once
// Where the live-ops features hand out what they give: currencies, power-ups and fridge
// ingredients. The game's grants reach the running controllers; a kind whose controller is not
// running is logged and skipped, so a reward never vanishes silently.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/powerups/PUType.h"
#include "shell/currencies/CurrencyType.h"

namespace simmer {

class IngredientsDatabase;
class Inventory;

class RewardGrants {
public:
    virtual ~RewardGrants() = default;
    virtual void AddCurrency(CurrencyType type, std::int32_t amount) = 0;
    virtual void AddPowerUp(PUType type, int amount) = 0;
    // `saveId` names the ingredient in the catalogue.
    virtual void AddIngredient(std::string_view saveId, int amount) = 0;
};

// The running game's controllers: the currency store, the power-up controller and the fridge
// (with the catalogue that resolves names).
class GameRewardGrants final : public RewardGrants {
public:
    static constexpr std::string_view MissingPowerUpsMessage =
        "[Live Ops]: power-ups are not running; {0} x {1} not granted";
    static constexpr std::string_view MissingFridgeMessage =
        "[Live Ops]: the fridge is not running; ingredient {0} x {1} not granted";
    static constexpr std::string_view UnknownIngredientMessage =
        "[Live Ops]: ingredient {0} is not in the catalogue; not granted";

    GameRewardGrants(Inventory* fridge = nullptr, const IngredientsDatabase* ingredients = nullptr)
        : _fridge(fridge), _ingredients(ingredients) {}

    void SetFridge(Inventory* fridge, const IngredientsDatabase* ingredients) {
        _fridge = fridge;
        _ingredients = ingredients;
    }
    // Asked at each ingredient grant while no fridge is set: the fridge may appear after start-up.
    using FridgeSource = std::function<std::pair<Inventory*, const IngredientsDatabase*>()>;
    void SetFridgeSource(FridgeSource source) { _fridgeSource = std::move(source); }

    void AddCurrency(CurrencyType type, std::int32_t amount) override;
    void AddPowerUp(PUType type, int amount) override;
    void AddIngredient(std::string_view saveId, int amount) override;

private:
    Inventory* _fridge;
    const IngredientsDatabase* _ingredients;
    FridgeSource _fridgeSource;
};

}  // namespace simmer
