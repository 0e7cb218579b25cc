#pragma once
// A small world for the live-ops logic: memory preferences, a fake wall clock at
// 2026-03-02 10:00 +01:00, a seeded random source, tweens and routines, and grants that record
// what was given instead of reaching the game's controllers.
#include <string>
#include <tuple>
#include <vector>

#include "GameModules/DailyLogins/RewardGrants.h"
#include "platform/core/Services.h"
#include "platform/storage/MemoryPreferences.h"
#include "utilities/GameTime.h"
#include "utilities/MainThreadQueue.h"
#include "utilities/Random.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer::test {

struct RecordedGrants final : RewardGrants {
    std::vector<std::tuple<CurrencyType, int>> currencies;
    std::vector<std::tuple<PUType, int>> powerUps;
    std::vector<std::tuple<std::string, int>> ingredients;

    void AddCurrency(CurrencyType type, std::int32_t amount) override { currencies.emplace_back(type, amount); }
    void AddPowerUp(PUType type, int amount) override { powerUps.emplace_back(type, amount); }
    void AddIngredient(std::string_view saveId, int amount) override {
        ingredients.emplace_back(std::string(saveId), amount);
    }
    std::size_t Count() const { return currencies.size() + powerUps.size() + ingredients.size(); }
};

class LiveOpsWorld {
public:
    LiveOpsWorld();
    ~LiveOpsWorld();
    LiveOpsWorld(const LiveOpsWorld&) = delete;
    LiveOpsWorld& operator=(const LiveOpsWorld&) = delete;

    static DateTime StartClock();
    void JumpHours(double hours) { clock.Advance(hours * 3600.0); }
    // Advances game time frame by frame (routines and tweens run).
    void Seconds(double seconds, double step = 1.0 / 60.0);

    GameTime time;
    FakeWallClock clock;
    Random random{7};
    MainThreadQueue mainThread;
    MemoryPreferences prefs;
    TweenEngine tweens;
    RoutineRunner routines;
    PlatformServices services;
    RecordedGrants grants;
};

}  // namespace simmer::test
