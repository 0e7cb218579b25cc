#pragma once
// The whole game on the platform: the start scene with its initialiser and modules, the game scene
// loaded behind the loading screen, the built-in player for --autoplay, and the writes on focus
// loss and on quit.
#include <functional>
#include <memory>

#include "platform/app/Application.h"
#include "puzzle/level/GameData.h"
#include "shell/flow/InitModule.h"
#include "utilities/Event.h"

namespace simmer {

class AutoplayDirector;
class GameScene;
class Initialiser;

struct SimmerGameOptions {
    GameData data;
    // The advertisement module (the ad policy's); empty: a manager that serves no ads.
    std::function<std::unique_ptr<InitModule>()> makeAdsModule;
    // Starts the modules above the shell (cooking, live-ops) once the game scene is built.
    std::function<void(Application&, GameScene&)> startGameModules;
};

class SimmerGame final : public IGame {
public:
    explicit SimmerGame(SimmerGameOptions options = {});
    ~SimmerGame() override;

    bool Start(Application& app, std::string& error) override;
    void Stop() override;
    void AfterFrame() override;
    bool TapTile(int x, int y, int layer, std::string& error) override;
    bool DescribeBoard(std::string& json, std::string& error) override;
    // The main menu is up, the loading screen gone from its way, and its play button takes a tap.
    bool TakesInput() const override;

    Initialiser* GetInitialiser() const { return _initialiser; }
    GameScene* Scene() const { return _scene.get(); }

private:
    SimmerGameOptions _options;
    Application* _app = nullptr;
    Initialiser* _initialiser = nullptr;
    std::unique_ptr<GameScene> _scene;
    std::unique_ptr<AutoplayDirector> _autoplay;
    Subscription _focusLost;
    bool _stopped = false;
};

std::unique_ptr<IGame> MakeSimmerGame(SimmerGameOptions options = {});

}  // namespace simmer
