/*
 * Assembles the game and runs its life cycle. Start builds the module lists and two scene
 * definitions, hands them to an Initialiser component and then creates the GameScene that the
 * definitions call into later. Focus loss and Stop both settle pending rewards, and Stop then
 * writes and shuts down the save and settings. TakesInput and TapTile let a caller drive the game
 * through the same pointer path as a player.
 */
#include "shell/flow/SimmerGame.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/view/AutoplayBot.h"
#include "save/PrefsSettings.h"
#include "save/SaveController.h"
#include "shell/flow/AutoplayDirector.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/StartupModules.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {

SimmerGame::SimmerGame(SimmerGameOptions options) : _options(std::move(options)) {}

SimmerGame::~SimmerGame() {
    Stop();
}

bool SimmerGame::Start(Application& app, std::string& /*error*/) {
    _app = &app;
    ProjectInitSettings settings;
    // A null result is valid and makes AddDefaultModules use the module without ads.
    AddDefaultModules(settings.coreModules, settings.modules,
                      _options.makeAdsModule ? _options.makeAdsModule() : nullptr);

    // The start scene is this object alone; the game scene comes second in the build order.
    std::vector<SceneDefinition> scenes(2);
    scenes[0].name = "Init";
    scenes[1].name = "Game";
    GameObject* object = app.World().CreateGameObject("Initialiser");
    // The scene's steps refer to _scene, which exists before the loading routine first runs them.
    scenes[1].preparation = {[this] {
        for (auto& step : _scene->PreparationSteps()) {
            step();
        }
    }};
    // The extra modules start after Build, so they find the scene's objects in place.
    scenes[1].build = [this] {
        _scene->Build();
        if (_options.startGameModules) {
            _options.startGameModules(*_app, *_scene);
        }
    };
    _initialiser = object->AddComponent<Initialiser>(app, std::move(settings), std::move(scenes));
    // Needs the initialiser, so it can only be created after the component above.
    _scene = std::make_unique<GameScene>(app, *_initialiser, _options.data);
    _focusLost = _initialiser->OnFocusLost.Subscribe([this] { _scene->SettlePendingRewards(); });

    // A negative level count means no built-in player; zero still creates the director.
    if (app.Config().autoplayLevels >= 0) {
        _autoplay =
            std::make_unique<AutoplayDirector>(app, *_scene, app.Config().autoplayLevels, app.Config().autoplayAds);
    }
    return true;
}

// Runs its work at most once and does nothing if Start was never called, so an explicit Stop
// followed by the destructor is fine. The autoplay director goes first because it refers to the
// scene. Rewards are settled before the quit write so that they are included in it.
void SimmerGame::Stop() {
    if (_stopped || _app == nullptr) {
        return;
    }
    _stopped = true;
    _autoplay.reset();
    if (_scene) {
        _scene->SettlePendingRewards();
    }
    // There is no explicit shutdown on a phone; on the desktop a quit writes like a focus loss.
    SaveController::OnApplicationQuit();
    SaveController::Shutdown();
    PrefsSettings::Shutdown();
}

void SimmerGame::AfterFrame() {
    if (_autoplay) {
        _autoplay->Step();
    }
}

// Checks from the outside in, since each step needs the one before: game started, menu page
// displayed with input on, play button active and interactable. The last test asks the UI for a
// reason the button cannot be tapped, and an empty answer means there is none.
bool SimmerGame::TakesInput() const {
    GameController* game = _scene ? _scene->Game() : nullptr;
    if (_app == nullptr || game == nullptr || !game->IsStarted()) {
        return false;
    }
    const UIMainMenu* menu = game->UI().GetPage<UIMainMenu>();
    if (menu == nullptr || !menu->isPageDisplayed || !menu->IsInputEnabled()) {
        return false;
    }
    const Button& play = menu->PlayButton();
    return play.IsActiveInHierarchy() && play.Interactable() && _app->UI().WhyNotTappable(play).empty();
}

// True means that a press was sent at the tile, not that the board accepted it. False comes with
// an error text, either for a missing board or for an empty cell.
bool SimmerGame::TapTile(int x, int y, int layer, std::string& error) {
    LevelController* level = _scene ? _scene->Level() : nullptr;
    if (level == nullptr || level->GetLevelRepresentation() == nullptr) {
        error = "there is no board on screen";
        return false;
    }
    TileBehavior* tile = level->GetTile({x, y, layer});
    if (tile == nullptr) {
        error =
            "there is no tile at " + std::to_string(x) + " " + std::to_string(y) + " on layer " + std::to_string(layer);
        return false;
    }
    float px = 0.0f, py = 0.0f;
    if (!AutoplayBot::TapPoint(*_app, *tile, px, py)) {
        // Covered: press at its centre anyway, the way a finger would, and let the board refuse it.
        const Vec3 centre = tile->GetTransform().Position();
        const Vec2 pixels = _app->WorldCamera().WorldToScreen({centre.x, centre.y});
        px = pixels.x;
        py = pixels.y;
    }
    // Down and up share pointer 0 and the same pixel, so they form a tap and not a drag.
    _app->InjectPointer({0, PointerPhase::Down, {px, py}});
    _app->InjectPointer({0, PointerPhase::Up, {px, py}});
    return true;
}

std::unique_ptr<IGame> MakeSimmerGame(SimmerGameOptions options) {
    return std::make_unique<SimmerGame>(std::move(options));
}

}  // namespace simmer
