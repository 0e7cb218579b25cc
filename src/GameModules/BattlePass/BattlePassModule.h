#pragma once
// The pass among the extra live-ops modules: Init does nothing of its own; ExtraInit hands the
// pass the kitchen whose cooked meals are its only XP.
namespace simmer {

class BattlePassManager;
class Kitchen;

class BattlePassModule {
public:
    explicit BattlePassModule(BattlePassManager& manager) : _manager(manager) {}

    void Init() {}
    void ExtraInit(Kitchen* kitchen, int expPerIngredient);
    BattlePassManager& Manager() const { return _manager; }

private:
    BattlePassManager& _manager;
};

}  // namespace simmer
