/*
 * Puts the puzzle together and runs it from level to level. Start loads the catalogue, sets up
 * saving and the camera, builds the scene and the optional content, then adds the power-ups and
 * perhaps a bot before it loads the first level. The level controller is wired to this object as
 * its host, and both level endings lead to ScheduleLoad, which closes the tap gate and loads again
 * after a delay. Stop takes things down with the save controller last.
 */
#include "puzzle/view/PuzzleGame.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/render/IRenderer.h"
#include "platform/storage/IDataFolder.h"
#include "platform/ui/CanvasScaler.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelSpawnAnimation.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/level/LevelScreenLayout.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/spawn/SpawnAnimations.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileFactory.h"
#include "puzzle/view/AutoplayBot.h"
#include "puzzle/view/BackgroundView.h"
#include "save/SaveController.h"
#include "utilities/CurveLibrary.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

// A world unit is 100 reference units, so the camera shows half the reference's height each way.
constexpr float HalfHeightPerReferenceUnit = 0.005f;
constexpr int LabelPixels = 72;
// Turns text pixels into world units: a texture 250 pixels wide is drawn 2.5 units wide.
constexpr float LabelPixelsPerUnit = 100.0f;

}  // namespace

PuzzleGame::PuzzleGame() = default;
PuzzleGame::~PuzzleGame() = default;

// Returns false with the reason when the assets are missing, the catalogue does not load or the
// power-ups cannot be built. The order matters, because each step uses what earlier ones made.
bool PuzzleGame::Start(Application& app, std::string& error) {
    _app = &app;
    PlatformServices& s = app.GetServices();
    if (s.assets == nullptr) {
        error = "the game's assets are not available";
        return false;
    }
    if (!LevelAssetLoader::LoadCatalogue(*s.assets, LevelAssetLoader::CataloguePath, _database, error)) {
        return false;
    }
    SaveController::Initialise(true);

    Camera& camera = app.WorldCamera();
    camera.SetPosition({0.0f, 0.0f});
    // Half the visible height: a reference height of 1920 gives 9.6, so 19.2 units are in view.
    // Set before BuildScene, whose layout reads the camera.
    camera.SetOrthographicSize(HalfHeightPerReferenceUnit * app.ReferenceSize().y);

    BuildScene();
    LoadContentExtras();

    // Subscribed before the first LoadLevel below, so that events raised by that load are
    // received.
    _subscriptions += LevelController::OnLevelStart.Subscribe([this](int) {
        _gameActive = true;
        ++_levelsStarted;
    });
    _subscriptions += LevelController::OnBackgroundChanged.Subscribe([this](const BackgroundData* background) {
        if (_background != nullptr) {
            _background->Show(background, _app->WorldCamera());
        }
    });

    // Comes after BuildScene, which gives the controller its wiring through Configure.
    _controller->Initialise();
    _powerUps = std::make_unique<PowerUpsModule>();
    PowerUpsBridge bridge;
    bridge.playSound = [this](std::string_view name, float volume, float pitch) { PlaySound(name, volume, pitch); };
    bridge.popupStateChanged = [this](bool opened) {
        // The gate is looked up at each call, so the callback holds no pointer to it and tolerates
        // its absence.
        if (RaycastController* gate = _controller->Raycast()) {
            gate->SetPopupOpened(opened);
        }
    };
    if (!_powerUps->Build(app, *_controller, std::move(bridge), error)) {
        return false;
    }
    // The height was worked out in BuildScene, before the bar existed.
    _powerUps->Bar()->PlaceBar(_barBottom);
    // Fills in a background only when no change event has shown one so far.
    if (_background != nullptr && _background->Shown() == nullptr) {
        _background->Show(_database.GetBackground(_controller->MaxReached()), camera);
    }
    // A negative count means no bot. Zero makes a bot that is finished at once, so the quit is
    // requested here, though the first level below is still loaded.
    if (app.Config().autoplayLevels >= 0) {
        _bot = std::make_unique<AutoplayBot>(app, *_controller, app.Config().autoplayLevels);
        if (app.Config().autoplayPowerUps) {
            _bot->UsePowerUps(&_powerUps->Controller());
        }
        if (_bot->Finished()) {
            app.RequestQuit();
        }
    }
    _controller->LoadLevel(_controller->MaxReached());
    Log::Info(fmt::format("[Puzzle]: level {} loaded", _controller->Displayed() + 1));
    return true;
}

// Creates the board's objects and hands them to the controller. The camera must already be set,
// because the dock, the label and the bar are placed from its view.
void PuzzleGame::BuildScene() {
    Scene& world = _app->World();
    GameObject* pools = world.CreateGameObject("Pools");
    pools->SetActive(false);

    GameObject* background = world.CreateGameObject("Background");
    _background = background->AddComponent<BackgroundView>();

    GameObject* level = world.CreateGameObject("Level");
    GameObject* layers = world.CreateGameObject("Layers", level);

    GameObject* particles = world.CreateGameObject("Particles");
    _particles = particles->AddComponent<ParticlesController>();

    _tiles = std::make_unique<TileFactory>(world, pools, _gameData);
    _tiles->SetParticles(_particles);

    // The power-up bar's own canvas follows the portrait rule.
    const Camera& camera = _app->WorldCamera();
    const Vec2 output{camera.Viewport().w, camera.Viewport().h};
    // The dock, the bar and the level field share this one layout, so their bands agree. The
    // scaler below refers into it and must not outlive this method.
    const LevelScreenLayout layout =
        LevelScreenLayout::For(camera, CanvasScaler::ForPortrait().ScaleFactor(output), _gameData);
    const LevelScaler& scaler = layout.scaler;
    _barBottom = layout.barBottom;

    // The dock sits in the band below the bar, nearer to the camera than any layer.
    GameObject* dockObject = world.CreateGameObject("Dock");
    const RectF view = camera.ViewBounds();
    dockObject->GetTransform().SetLocalPosition({scaler.LevelFieldCenter().x, layout.dockCenterY, -1.0f});
    _dock = dockObject->AddComponent<DockBehavior>();

    GameObject* label = world.CreateGameObject("Level Label");
    // Centred in the free band above the level field: with a top offset of 0.2 the label stands at
    // 0.9 of the view's height.
    label->GetTransform().SetLocalPosition(
        {view.Center().x, view.y + view.h * (1.0f - scaler.levelFieldOffset.top * 0.5f), 0.0f});
    _levelLabel = label->AddComponent<SpriteRenderer>();
    _levelLabel->SetColor(Color::Hex(0x4A3426));
    // Above the background's -20000.
    _levelLabel->SetSortingOrder(-100);

    GameObject* controllerObject = world.CreateGameObject("Level Controller");
    _controller = controllerObject->AddComponent<LevelController>();
    controllerObject->AddComponent<RaycastController>();
    LevelController::Wiring wiring;
    wiring.database = &_database;
    wiring.dock = _dock;
    wiring.levelObject = level;
    wiring.layersParentObject = layers;
    // A plain pointer: the factory stays owned by this object and has to outlive the controller's
    // use of it.
    wiring.tiles = _tiles.get();
    wiring.host = this;
    wiring.levelSpawnAnimation = SpawnAnimations::FromSettings(_app->GetServices().settings);
    _controller->Configure(std::move(wiring), scaler);
}

// Each file is optional, and a missing one is skipped without a message. Needs the tile factory
// and the particles controller from BuildScene.
void PuzzleGame::LoadContentExtras() {
    const IAssets& assets = *_app->GetServices().assets;
    CurveLibrary curves;
    if (const auto text = assets.ReadText(CurvesPath)) {
        curves.LoadFromJson(std::string_view(*text), CurvesPath);
        _tiles->UseCurves(curves);
    }
    if (const auto text = assets.ReadText(ParticlesPath)) {
        _particles->LoadEffects(std::string_view(*text), ParticlesPath);
    }
    if (const auto text = assets.ReadText(SoundsPath)) {
        // Parsing without exceptions: broken text gives a value that is not an object, so it ends
        // in the warning below instead of stopping the start.
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("sounds") && doc["sounds"].is_object()) {
            for (auto it = doc["sounds"].begin(); it != doc["sounds"].end(); ++it) {
                // Entries that are not text are left out, and their names then play nothing.
                if (it.value().is_string()) {
                    _soundPaths[it.key()] = it.value().get<std::string>();
                }
            }
        } else {
            Log::Warning(fmt::format("[Puzzle]: {} has no \"sounds\" table; the board plays silently", SoundsPath));
        }
    }
}

// The pending load and the bot go first, so neither can act on a level being unloaded. The checks
// allow for a Start that failed before the controller or the power-ups were made.
void PuzzleGame::Stop() {
    _nextLoad.Stop();
    _bot.reset();
    // Dropped before the unload, so events raised during it no longer reach this object.
    _subscriptions.Clear();
    if (_controller != nullptr) {
        _controller->UnloadLevel();
    }
    if (_powerUps) {
        _powerUps->Shutdown();
    }
    // Runs after the level and the power-ups are down, so changes they make to saved state on the
    // way out come before it.
    SaveController::OnApplicationQuit();
    SaveController::Shutdown();
}

void PuzzleGame::AfterFrame() {
    if (_bot) {
        _bot->Step();
    }
}

// Closes the board to taps and loads a level after the delay. Stopping the earlier call first
// means that two endings in a row still lead to a single load.
void PuzzleGame::ScheduleLoad() {
    _gameActive = false;
    if (RaycastController* gate = _controller->Raycast()) {
        gate->Disable();
    }
    _nextLoad.Stop();
    _nextLoad = _app->GetServices().tweens->DelayedCall(NextLevelDelaySeconds, [this] {
        // The bot has already asked the application to quit, so no further level is begun.
        if (_bot && _bot->Finished()) {
            return;
        }
        // Read when the delay ends, not when it is scheduled, so the controller decides whether
        // this is a new level or the same one again.
        _controller->LoadLevel(_controller->Displayed());
    });
}

void PuzzleGame::OnLevelCompleted() {
    ScheduleLoad();
}
void PuzzleGame::OnLevelFailed() {
    ScheduleLoad();
}

// Takes the number as the player sees it, so callers add the 1 themselves. Without a renderer the
// label stays as it was.
void PuzzleGame::ShowLevelNumber(int shownNumber) {
    IRenderer* renderer = _app->GetServices().renderer;
    if (_levelLabel == nullptr || renderer == nullptr) {
        return;
    }
    TexturePtr text = renderer->Text(fmt::format("Level {}", shownNumber), FontFace::Title, LabelPixels);
    _levelLabel->SetTexture(text);
    // Without a texture there is nothing to measure, so the old size stays.
    if (text) {
        _levelLabel->SetSize({static_cast<float>(text->Width()) / LabelPixelsPerUnit,
                              static_cast<float>(text->Height()) / LabelPixelsPerUnit});
    }
}

// Returns true on every path, even when there is no audio device or no clip, so the result does
// not tell whether anything was heard.
bool PuzzleGame::PlaySound(std::string_view name, float volume, float pitch) {
    IAudioDevice* audio = _app->GetServices().audio;
    if (audio == nullptr) {
        return true;
    }
    auto clip = _clips.find(name);
    // Clips are loaded on first use and kept. An unknown name or a failed load is kept as null, so
    // it is not tried again at every play.
    if (clip == _clips.end()) {
        const auto path = _soundPaths.find(name);
        AudioClipPtr loaded = path != _soundPaths.end() ? audio->LoadClip(path->second) : nullptr;
        clip = _clips.emplace(std::string(name), std::move(loaded)).first;
    }
    if (clip->second) {
        audio->PlayOneShot(clip->second, volume, pitch);
    }
    return true;
}

void PuzzleGame::OnPowerUpsLevelStarted(int level) {
    // The power-ups are made after the controller is initialised, and their bar only when they are
    // built, so either may not be there yet.
    if (_powerUps && _powerUps->Bar() != nullptr) {
        _powerUps->Bar()->OnLevelStarted(level);
    }
}

void PuzzleGame::ResetPowerUpBehaviors() {
    if (_powerUps) {
        _powerUps->Controller().ResetBehaviors();
    }
}

// Taps by board position through the same pointer path as a player's press. True means that the
// press was sent, not that the tile was picked; the game's own rules may still refuse it.
bool PuzzleGame::TapTile(int x, int y, int layer, std::string& error) {
    TileBehavior* tile = _controller != nullptr ? _controller->GetTile({x, y, layer}) : nullptr;
    if (tile == nullptr) {
        error = fmt::format("there is no tile at column {}, row {} of layer {}", x, y, layer);
        return false;
    }
    return AutoplayBot::PressTile(*_app, *tile, error);
}

// Callers get the game only through the IGame interface and own it.
std::unique_ptr<IGame> MakePuzzleGame() {
    return std::make_unique<PuzzleGame>();
}

}  // namespace simmer
