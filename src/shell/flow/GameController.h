#pragma once
// Drives one level from the main menu to the complete or game-over screen and back, and starts the
// game scene's controllers in their fixed order. Lives on the "Scripts Holder" object of the game
// scene; other parts find it there (GameController::Find).
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "puzzle/level/GameData.h"
#include "utilities/Event.h"

namespace simmer {

class AdsManager;
struct BackgroundData;
class LevelData;
class PreloadedLevelData;
class CurrenciesController;
class GameLoading;
class LevelFlow;
class MainMenuTabBar;
class ParticlesController;
class Scene;
class UIController;

class GameController : public Component {
public:
    static constexpr std::string_view ObjectName = "Scripts Holder";
    static constexpr std::string_view SceneRootName = "Game";
    static constexpr std::string_view MissingScriptMessage = "Scripts Holder doesn't have {0} script added to it";
    static constexpr std::string_view LevelsCompletedKey = "INTER_LEVEL_COMPLETED";

    // The controllers that work beside this one; a missing one is reported and stays empty.
    struct Companions {
        LevelFlow* levelController = nullptr;
        ParticlesController* particlesController = nullptr;
        CurrenciesController* currenciesController = nullptr;
    };
    // What the start-up modules made, reached by the flow.
    struct Shell {
        AdsManager* ads = nullptr;
        GameLoading* loading = nullptr;
        MainMenuTabBar* tabBar = nullptr;
        // Tells whether the first-level tutorial is finished, and starts it (empty: no tutorial).
        std::function<bool()> isTutorialFinished;
        std::function<void()> startTutorial;
        // Opens the add-lives panel; its callback gets true when a life was gained.
        std::function<void(std::function<void(bool gained)>)> openAddLivesPanel;
        // Runs once the pages are built, before the first is shown (counters owned by others).
        std::function<void()> onPagesInitialised;
        // Runs first when the controller goes (pieces that must leave before the pages do).
        std::function<void()> onDestroyed;
    };

    GameController(GameData data, UIController& ui, Companions companions, Shell shell);
    ~GameController() override;

    // The game controller of the running game scene, or null.
    static GameController* Find(Scene& scene);

    // ---- the road of one level ----
    void LoadLevel(int index, std::function<void()> onLevelLoaded = {});
    // False when there is no level to load (every level file was broken).
    bool HasLevels() const;
    // The first-level tutorial's own board: the in-level screen shows, the level plays, the menu hides.
    void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                         const BackgroundData* backgroundData, bool animateDock,
                         std::function<void()> onLevelLoaded = {});
    void LoadNextLevel(std::function<void()> onLevelLoaded = {});
    void ReplayLevel();
    void ReturnToMenu();
    void Revive();
    // Level-end reports; ignored unless a level is in play, so a level ends only once.
    void OnLevelCompleted();
    void OnLevelFailed();

    // The add-lives panel; without one the request ends at once without a life.
    void OpenAddLivesPanel(std::function<void(bool gained)> onClosed) const;

    const GameData& Data() const { return _data; }
    bool IsGameActive() const { return _isGameActive; }
    UIController& UI() const { return _ui; }
    LevelFlow* Level() const { return _companions.levelController; }
    AdsManager* Ads() const { return _shell.ads; }
    bool IsStarted() const { return _started; }

    Event<> OnReturnToMainMenu;
    Event<> OnLevelLoad;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameData _data;
    UIController& _ui;
    Companions _companions;
    Shell _shell;
    bool _isGameActive = false;
    bool _started = false;
    SubscriptionBag _subscriptions;

    void ReportMissing(const void* companion, std::string_view className) const;
    void AddCompletedLevel() const;
    void ShowInterstitial() const;
};

}  // namespace simmer
