/*
 * Assembles the first-level tutorial on the holder object and connects it to the game through
 * callbacks. Build loads the content first, then adds the pointer layer, the controller and the
 * tutorial, each receiving what was made before it. The callbacks look up the game controller when
 * they run, so SetGame may follow Build but has to come before the tutorial loads a level.
 * StartTutorial registers the controller if needed and then starts the tutorial by its id.
 */
#include "shell/tutorial/FirstLevelTutorialSetup.h"

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tutorial/FirstLevelTutorial.h"
#include "puzzle/tutorial/ITutorialScreen.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "puzzle/tutorial/TutorialController.h"
#include "puzzle/tutorial/TutorialPowerUps.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/MainMenuTabBar.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {

FirstLevelTutorialSetup::FirstLevelTutorialSetup() = default;
FirstLevelTutorialSetup::~FirstLevelTutorialSetup() = default;

bool FirstLevelTutorialSetup::Build(const Parts& parts) {
    _parts = parts;
    if (parts.app == nullptr || parts.holder == nullptr || parts.level == nullptr) {
        return false;
    }
    FirstLevelTutorialData data;
    std::string error;
    const LevelDatabase* database = parts.level->Database();
    // The number of tile kinds is passed to the loader along with the content; without a database
    // it is 0.
    const auto kinds = database != nullptr ? static_cast<std::int32_t>(database->tiles.size()) : 0;
    // Loading comes before any component is added, so a failure leaves the holder unchanged and
    // _tutorial null, which IsTutorialFinished reports as finished.
    if (!FirstLevelTutorialData::Load(*Services().assets, FirstLevelTutorialData::AssetPath, kinds, data, error)) {
        Log::Error("[Tutorial]: " + error);
        return false;
    }
    // Both halves are needed; with either one absent _powerUps stays null, and the wiring passes
    // that null on.
    if (parts.powerUps != nullptr && parts.powerUpsBar != nullptr) {
        _powerUps = std::make_unique<TutorialPowerUps>(*parts.powerUps, *parts.powerUpsBar);
    }

    GameObject& holder = *parts.holder;
    _pointer = holder.AddComponent<TutorialCanvasController>(parts.app->UI(), parts.app->WorldCamera());
    _controller = holder.AddComponent<TutorialController>(_pointer);

    FirstLevelTutorial::Wiring wiring;
    wiring.level = parts.level;
    wiring.pointer = _pointer;
    wiring.gameUI = parts.screen;
    // The tutorial gets a plain pointer while this object keeps ownership, so this object must
    // outlive the tutorial's use of it. The same holds for the callbacks below that capture this.
    wiring.powerUps = _powerUps.get();
    FirstLevelTutorial::Host& host = wiring.host;
    host.loadCustomLevel = [this](const LevelData& level, PreloadedLevelData& tiles, const BackgroundData* background,
                                  bool animateDock, std::function<void()> onLoaded) {
        // Without a game controller the request is dropped and onLoaded is not called from here.
        if (_game != nullptr) {
            _game->LoadCustomLevel(level, tiles, background, animateDock, std::move(onLoaded));
        }
    };
    host.loadLevel = [this](int index, std::function<void()> onLoaded) {
        if (_game != nullptr) {
            _game->LoadLevel(index, std::move(onLoaded));
        }
    };
    host.addCoins = [](int coins) { CurrenciesController::Add(CurrencyType::Coins, coins); };
    // A local copy of the pointer lets the banner callback work without capturing this.
    AdsManager* ads = parts.ads;
    host.setBanner = [ads](bool enabled) {
        if (ads == nullptr) {
            return;
        }
        if (enabled) {
            ads->EnableBanner();
        } else {
            ads->DisableBanner();
        }
    };
    host.hideMainMenu = [this] {
        if (_game != nullptr) {
            _game->UI().Hide<UIMainMenu>();
        }
        if (_parts.tabBar != nullptr) {
            _parts.tabBar->Hide();
        }
        if (_parts.screen != nullptr) {
            _parts.screen->HideLevelTimer();
        }
    };
    _tutorial = holder.AddComponent<FirstLevelTutorial>(std::move(data), std::move(wiring));
    return true;
}

void FirstLevelTutorialSetup::InitialiseController() {
    // Skips a controller that is already the registered instance, so repeated StartTutorial calls
    // don't initialise it again.
    if (_controller != nullptr && TutorialController::instance != _controller) {
        _controller->Initialise();
    }
}

bool FirstLevelTutorialSetup::IsTutorialFinished() const {
    ITutorial* tutorial = _tutorial != nullptr ? TutorialController::GetTutorial(TutorialID::FirstLevel) : nullptr;
    // No tutorial to play counts as done, so the game goes to the main menu.
    return tutorial == nullptr || tutorial->IsFinished();
}

void FirstLevelTutorialSetup::StartTutorial() {
    InitialiseController();
    // The lookup gives null when no tutorial is registered under this id, and the call then does
    // nothing.
    if (ITutorial* tutorial = TutorialController::GetTutorial(TutorialID::FirstLevel)) {
        tutorial->StartTutorial();
    }
}

}  // namespace simmer
