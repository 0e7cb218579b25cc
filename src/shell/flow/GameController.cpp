/*
 * Moves the game between menu, level and end screens by showing and hiding pages and calling the
 * level flow. Start wires the level's reports to OnLevelCompleted and OnLevelFailed before the
 * first page is shown. _isGameActive is the shared gate: loading or reviving opens it, while a
 * level end, a replay or a return to the menu closes it. The level flow reads the same flag
 * through a callback.
 */
#include "shell/flow/GameController.h"

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameLoading.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/MainMenuTabBar.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {

GameController::GameController(GameData data, UIController& ui, Companions companions, Shell shell)
    : _data(data), _ui(ui), _companions(companions), _shell(std::move(shell)) {}

GameController::~GameController() = default;

GameController* GameController::Find(Scene& scene) {
    // The holder sits under the game scene's root object.
    GameObject* holder = scene.Find(std::string(SceneRootName) + "/" + std::string(ObjectName));
    return holder != nullptr ? holder->GetComponent<GameController>() : nullptr;
}

// Only logs. The missing companion stays null, so code that uses the level controller must check
// it first.
void GameController::ReportMissing(const void* companion, std::string_view className) const {
    if (companion == nullptr) {
        Log::Error(fmt::format(fmt::runtime(MissingScriptMessage), className));
    }
}

void GameController::Awake() {
    ReportMissing(_companions.levelController, "LevelController");
    ReportMissing(_companions.particlesController, "ParticlesController");
    ReportMissing(_companions.currenciesController, "CurrenciesController");
}

void GameController::Start() {
    // The page registry first: every later controller may show a page.
    _ui.game = this;
    _ui.Initialise();
    // Particles and the currency store are made ready by their owners before the scene starts;
    // the level controller comes after them because its board pays out through the store.
    if (LevelFlow* level = _companions.levelController) {
        level->isGameActive = [this] { return _isGameActive; };
        _subscriptions += level->OnCompletedReport.Subscribe([this] { OnLevelCompleted(); });
        _subscriptions += level->OnFailedReport.Subscribe([this] { OnLevelFailed(); });
        level->Initialise();
    }
    _ui.InitialisePages();
    if (_shell.onPagesInitialised) {
        _shell.onPagesInitialised();
    }

    _ui.Hide<UIGameOver>();
    _ui.Hide<UIComplete>();

    // Without an isTutorialFinished callback the tutorial counts as finished. The menu opens if
    // any one condition holds: the tutorial is off in the data, it is done, or there is nothing to
    // start it with.
    const bool tutorialDone = !_shell.isTutorialFinished || _shell.isTutorialFinished();
    if (!_data.showTutorial || tutorialDone || !_shell.startTutorial) {
        _ui.Show<UIMainMenu>();
        if (_shell.ads != nullptr) {
            _shell.ads->EnableBanner();
        }
    } else {
        _shell.startTutorial();
    }
    // Set only after the first page or the tutorial has been started; AutoplayDirector does
    // nothing before this.
    _started = true;
    if (_shell.loading != nullptr) {
        _shell.loading->MarkAsReadyToHide();
    }
}

void GameController::OnDestroy() {
    if (_shell.onDestroyed) {
        _shell.onDestroyed();
    }
    _subscriptions.Clear();
    if (_companions.levelController != nullptr) {
        // The callback set in Start captures this controller, so it is replaced by one that
        // answers false before the controller goes. The subscriptions above are cleared because
        // their handlers capture it too.
        _companions.levelController->isGameActive = [] { return false; };
    }
}

bool GameController::HasLevels() const {
    // No level controller counts as having levels, so the page flow still runs without one.
    return _companions.levelController == nullptr || _companions.levelController->HasLevels();
}

void GameController::ShowInterstitial() const {
    if (_shell.ads != nullptr) {
        _shell.ads->ShowInterstitial();
    }
}

void GameController::LoadLevel(int index, std::function<void()> onLevelLoaded) {
    // This check comes before anything is hidden or raised, so a refused load leaves the screen as
    // it was. onLevelLoaded is not called then.
    if (!HasLevels()) {
        Log::Error("[Game Controller]: there is no level to play; the level screen stays closed");
        return;
    }
    if (_shell.tabBar != nullptr) {
        _shell.tabBar->Hide();
    }
    OnLevelLoad.Raise();
    ShowInterstitial();
    // The rest waits for the menu's hide callback. The level counts as active only from the end of
    // that callback, so level-end reports before then are ignored.
    _ui.Hide<UIMainMenu>([this, index, onLevelLoaded = std::move(onLevelLoaded)]() mutable {
        if (_shell.ads != nullptr) {
            _shell.ads->EnableBanner();
        }
        _ui.Show<UIGame>();
        if (LevelFlow* level = _companions.levelController) {
            level->LoadLevel(index, std::move(onLevelLoaded));
        }
        _isGameActive = true;
    });
}

// Unlike LoadLevel, this goes ahead without waiting for the menu to hide, raises no OnLevelLoad,
// asks for no interstitial and leaves the tab bar alone.
void GameController::LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                     const BackgroundData* backgroundData, bool animateDock,
                                     std::function<void()> onLevelLoaded) {
    _ui.Show<UIGame>();
    if (LevelFlow* level = _companions.levelController) {
        level->LoadCustomLevel(levelData, preloadedLevelData, backgroundData, animateDock, std::move(onLevelLoaded));
    }
    _isGameActive = true;
    _ui.Hide<UIMainMenu>();
}

void GameController::LoadNextLevel(std::function<void()> onLevelLoaded) {
    // Displayed() is passed on unchanged, as in ReplayLevel; no step to the following level is
    // added here.
    const int next = _companions.levelController != nullptr ? _companions.levelController->Displayed() : 0;
    LoadLevel(next, std::move(onLevelLoaded));
}

void GameController::ReplayLevel() {
    _isGameActive = false;
    // LoadLevel continues from the hiding of the menu, so the menu is shown first.
    _ui.Show<UIMainMenu>();
    LoadLevel(_companions.levelController != nullptr ? _companions.levelController->Displayed() : 0);
}

void GameController::ReturnToMenu() {
    // Cleared before the level is unloaded, so a report raised during the unload can't open an end
    // screen.
    _isGameActive = false;
    if (_shell.tabBar != nullptr) {
        _shell.tabBar->Show();
    }
    if (LevelFlow* level = _companions.levelController) {
        level->UnloadLevel();
    }
    ShowInterstitial();
    _ui.Show<UIMainMenu>();
    if (_shell.ads != nullptr) {
        _shell.ads->DisableBanner();
    }
    OnReturnToMainMenu.Raise();
}

void GameController::Revive() {
    // The failure closed the gate; it must be open again or the revived level's end would be
    // ignored.
    _isGameActive = true;
    if (LevelFlow* level = _companions.levelController) {
        level->ReturnTiles(3);
    }
}

void GameController::OpenAddLivesPanel(std::function<void(bool gained)> onClosed) const {
    if (_shell.openAddLivesPanel) {
        _shell.openAddLivesPanel(std::move(onClosed));
    } else if (onClosed) {
        onClosed(false);
    }
}

void GameController::AddCompletedLevel() const {
    IPreferences* prefs = Services().prefs;
    if (prefs != nullptr) {
        // A missing key counts as 0, so the first completed level stores 1.
        prefs->SetInt(LevelsCompletedKey, prefs->GetInt(LevelsCompletedKey, 0) + 1);
    }
}

void GameController::OnLevelCompleted() {
    if (!_isGameActive) {
        return;
    }
    _isGameActive = false;
    // The complete page waits for the game page to hide, but the count below is saved without
    // waiting for that page.
    _ui.Hide<UIGame>([this] { _ui.Show<UIComplete>(); });
    AddCompletedLevel();
}

void GameController::OnLevelFailed() {
    if (!_isGameActive) {
        return;
    }
    // Closing the gate first means a second report, of either kind, does nothing until a level is
    // loaded or revived.
    _isGameActive = false;
    _ui.Hide<UIGame>([this] { _ui.Show<UIGameOver>(); });
}

}  // namespace simmer
