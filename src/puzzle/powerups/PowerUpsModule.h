#pragma once
// The power-ups and the effect difficulty of one game scene, built in one call: the controller with
// its catalogue and stored amounts, the bar on its own canvas (or under a given parent) and the
// difficulty that feeds the level controller's effect roll. The game flow (shell) fills `bridge`
// of the controller with coins, ads, sounds and the popup notice.
#include <memory>
#include <string>

#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/powerups/PuController.h"

namespace simmer {

class Application;
class Canvas;
class LevelController;
class PUUIController;
class UIElement;

class PowerUpsModule {
public:
    static constexpr int CanvasOrder = 20;

    PowerUpsModule();
    ~PowerUpsModule();
    PowerUpsModule(const PowerUpsModule&) = delete;
    PowerUpsModule& operator=(const PowerUpsModule&) = delete;

    // Loads the catalogue and the difficulty stages from the assets; false with the reason. The bar
    // goes under `barParent`, or on a canvas of its own when none is given.
    bool Build(Application& app, LevelController& level, PowerUpsBridge bridge, std::string& error,
               UIElement* barParent = nullptr);
    // Closes the shop and takes the bar off the screen while the controller it shows still exists.
    void Shutdown();

    PuController& Controller() { return _controller; }
    PUUIController* Bar() const { return _bar; }
    TileEffectDifficulty& Difficulty() { return _difficulty; }

private:
    PuController _controller;
    Application* _app = nullptr;
    Canvas* _canvas = nullptr;
    PUUIController* _bar = nullptr;
    TileEffectDifficulty _difficulty;
};

}  // namespace simmer
