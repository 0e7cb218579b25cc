#include "core/GameFactory.h"

#include <cstdlib>
#include <string_view>

#include "GameModules/BattlePass/BattlePassRoot.h"
#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookingModule.h"
#include "GameModules/CoreGame/CoreGameModule.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "GameModules/Leaderboards/LeaderboardRoot.h"
#include "GameModules/SignalsUI/SignalsModule.h"
#include "MobileTools/GameAnalyticsLink.h"
#include "MobileTools/MobileGameLink.h"
#include "MobileTools/MobileToolkit.h"
#include "MobileTools/SDK/Applovin/AdvertisementModule.h"
#include "core/DemoGame.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/view/PuzzleGame.h"
#include "shell/lives/LivesManager.h"
#include "save/DateUtils.h"
#include "shell/flow/AutoplayDirector.h"
#include "shell/flow/SimmerGame.h"

namespace simmer {

// The engine demo stays reachable with --demo, the board on its own with SIMMER_PUZZLE=1 in the
// environment; the game is everything else.
std::unique_ptr<IGame> MakeGame(const AppConfig& config) {
    if (config.demo) {
        return MakeDemoGame();
    }
    const char* puzzle = std::getenv("SIMMER_PUZZLE");
    if (puzzle != nullptr && std::string_view(puzzle) == "1") {
        return MakePuzzleGame();
    }
    SimmerGameOptions options;
    // The toolkit comes right after the ad manager so its revenue senders find the ad service.
    options.makeAdsModule = [] {
        InitModuleList modules;
        modules.push_back(std::make_unique<AdvertisementModule>());
        modules.push_back(std::make_unique<MobileToolkitModule>());
        return std::make_unique<InitModuleGroup>("Advertisement Manager", std::move(modules));
    };
    // Tests plant a known fault with SIMMER_TEST_FAULT=negative-lives: each level start then
    // leaves the lives count at -1, which the game's checks must catch.
    const char* fault = std::getenv("SIMMER_TEST_FAULT");
    const bool negativeLives = fault != nullptr && std::string_view(fault) == "negative-lives";
    static SubscriptionBag plantedFault;
    plantedFault = SubscriptionBag{};
    if (negativeLives) {
        plantedFault += LevelController::OnLevelStart.Subscribe([](int) { LivesManager::SetLives(-1); });
    }
    options.startGameModules = [](Application& app, GameScene& scene) {
        StartMobileGame(app, scene);
        StartGameAnalytics(app);
        // Live-ops come before cooking; their ingredient rewards reach the fridge once it exists.
        LiveOps* liveOps = StartLiveOps(app, scene);
        Cook* cook = StartCooking(app, scene);
        if (cook != nullptr) {
            cook->addMainMenuButtons = false;  // the tab bar reaches the market and the kitchen
            LinkOvenReminder(app, *cook);
            AutoplayDirector::AddWallClockWait("the oven", [cook]() -> std::optional<double> {
                Kitchen* kitchen = cook->kitchen();
                if (kitchen == nullptr || !kitchen->Oven().IsCooking()) {
                    return std::nullopt;
                }
                return static_cast<double>(kitchen->Oven().TimeRemain());
            });
        }
        if (liveOps != nullptr && cook != nullptr) {
            liveOps->SetFridgeSource([cook] {
                Kitchen* kitchen = cook->kitchen();
                return kitchen != nullptr
                           ? std::pair<Inventory*, const IngredientsDatabase*>{&kitchen->Fridge(),
                                                                               &cook->Catalogue().ingredients}
                           : std::pair<Inventory*, const IngredientsDatabase*>{};
            });
        }
        // The tab bar last: it adds tabs for the pages the modules above made.
        StartCoreGame(app, scene);
        StartLeaderboard(app, scene);
        StartBattlePass(app, scene);
        // The badges go on the buttons of the modules above as each starts.
        StartSignals(app, scene);
    };
    return MakeSimmerGame(std::move(options));
}

std::optional<DateTime> ParseClockText(const std::string& text, std::string& error) {
    DateTime result;
    if (!DateUtils::TryParseDateTime(text, result)) {
        error =
            "--fake-clock takes a round-trip date-time with its offset, for example "
            "2026-05-01T13:45:10.0000000+02:00, not \"" +
            text + "\"";
        return std::nullopt;
    }
    return result;
}

}  // namespace simmer
