#pragma once
// The game scene: the board with its dock and background, the controllers of the shell (currencies,
// lives, the game controller and the page system) and the four level screens. Its catalogues are
// read while the loading screen shows; Build makes the objects when the scene is activated.
#include <functional>
#include <memory>
#include <vector>

#include "puzzle/level/GameData.h"
#include "utilities/Event.h"

namespace simmer {

class AddLivesPanel;
class FirstLevelTutorialSetup;
class BackgroundView;
class ParticlesController;
class Application;
class CurrenciesController;
class FloatingCloud;
class GameController;
class Initialiser;
class LevelController;
class LevelControllerFlow;
class LevelDatabase;
class LevelSaveRestore;
class LivesManager;
class PowerUpsModule;
class TileFactory;
class UIGame;
class UIController;
class UILevelNumberText;
struct CurrenciesDatabase;
struct LivesData;

class GameScene {
public:
    GameScene(Application& app, Initialiser& initialiser, GameData data);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Reading the catalogues, one step per frame of the background load.
    std::vector<std::function<void()>> PreparationSteps();
    void Build();
    bool IsBuilt() const { return _game != nullptr; }

    GameController* Game() const { return _game; }
    UIController* UI() const { return _ui; }
    LevelController* Level() const { return _level; }
    AddLivesPanel* LivesPanel() const { return _livesPanel; }
    FirstLevelTutorialSetup* Tutorial() const { return _tutorial.get(); }
    // Null until the game controller has initialised the level controller.
    PowerUpsModule* PowerUps() const { return _powerUps.get(); }
    // Pays what a reward screen still owes (before a write on focus loss or quit).
    void SettlePendingRewards();

private:
    Application& _app;
    Initialiser& _initialiser;
    GameData _data;
    std::unique_ptr<LevelDatabase> _database;
    std::unique_ptr<CurrenciesDatabase> _currencyData;
    std::unique_ptr<LivesData> _livesData;
    std::unique_ptr<TileFactory> _tiles;
    std::unique_ptr<CurrenciesController> _currencies;
    std::unique_ptr<LivesManager> _lives;
    std::unique_ptr<LevelControllerFlow> _levelFlow;
    // Where the power-up bar's buttons stand, from the level's screen layout (canvas units).
    float _barBottom = 0.0f;
    std::unique_ptr<FirstLevelTutorialSetup> _tutorial;
    std::unique_ptr<PowerUpsModule> _powerUps;
    UIGame* _gamePage = nullptr;
    // Off while the scene goes, so closing the shop tells no page or gate that is leaving.
    bool _popupNotices = true;
    GameController* _game = nullptr;
    UIController* _ui = nullptr;
    LevelController* _level = nullptr;
    UILevelNumberText* _levelNumber = nullptr;
    FloatingCloud* _cloud = nullptr;
    AddLivesPanel* _livesPanel = nullptr;
    LevelSaveRestore* _restore = nullptr;
    Subscription _backgroundChanged;
    Subscription _restoreShown;
    BackgroundView* _backgroundView = nullptr;

    void BuildBoard();
    void LoadBoardExtras(ParticlesController& particles);
    void BuildOverlays();
    void AddLivesCounters();
    // The power-ups on the in-level screen, then the tutorial that teaches them.
    void BuildPowerUps();
    void BuildTutorial();
    void ShutdownPowerUps();
    // Makes the emoji pictures of every tile kind and of every built screen now, behind the loading
    // screen: a kind first met mid-session costs nothing when its level loads, and memory does not
    // grow with each kind and screen the session meets.
    void PreloadPictures();
};

}  // namespace simmer
