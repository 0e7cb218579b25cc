#pragma once
// Puts the first-level tutorial into the game scene: the pointer layer, the tutorial registry and
// the tutorial itself on the scripts holder, its content read from assets/tutorial, and its hooks
// into the game flow (custom levels, level 0 afterwards, coins, the banner, the main menu).
#include <functional>
#include <memory>

namespace simmer {

class AdsManager;
class Application;
class FirstLevelTutorial;
class GameController;
class GameObject;
class ITutorialScreen;
class LevelController;
class MainMenuTabBar;
class PUUIController;
class PuController;
class TutorialCanvasController;
class TutorialController;
class TutorialPowerUps;
class UIController;

class FirstLevelTutorialSetup {
public:
    struct Parts {
        Application* app = nullptr;
        GameObject* holder = nullptr;
        LevelController* level = nullptr;
        ITutorialScreen* screen = nullptr;
        AdsManager* ads = nullptr;
        MainMenuTabBar* tabBar = nullptr;
        // Without them the lesson leaves out its power-up steps.
        PuController* powerUps = nullptr;
        PUUIController* powerUpsBar = nullptr;
    };

    FirstLevelTutorialSetup();
    ~FirstLevelTutorialSetup();
    FirstLevelTutorialSetup(const FirstLevelTutorialSetup&) = delete;
    FirstLevelTutorialSetup& operator=(const FirstLevelTutorialSetup&) = delete;

    // Builds the components; false (with the error logged) when the content cannot be read, and
    // then no tutorial exists.
    bool Build(const Parts& parts);
    // The game controller, once it exists (the tutorial loads its levels through it).
    void SetGame(GameController* game) { _game = game; }

    // For the game controller's start-up rule.
    bool IsTutorialFinished() const;
    void StartTutorial();

    FirstLevelTutorial* Tutorial() const { return _tutorial; }
    TutorialController* Controller() const { return _controller; }
    TutorialCanvasController* Pointer() const { return _pointer; }

private:
    Parts _parts;
    GameController* _game = nullptr;
    std::unique_ptr<TutorialPowerUps> _powerUps;
    FirstLevelTutorial* _tutorial = nullptr;
    TutorialController* _controller = nullptr;
    TutorialCanvasController* _pointer = nullptr;

    void InitialiseController();
};

}  // namespace simmer
