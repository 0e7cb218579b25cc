/*
 * Reads the game's catalogues, assembles the board, the shell controllers and the pages, and joins
 * them with callbacks. Build makes the overlays and the board first, because the controllers and
 * pages are constructed from them, and adds the GameController near its end. Power-ups, tutorial,
 * lives counters and picture preloading wait for the onPagesInitialised callback, since they need
 * finished pages. The scene owns its catalogues and controllers through unique pointers, but
 * reaches world objects, pages and widgets through plain ones. Many callbacks capture such
 * pointers, and ShutdownPowerUps undoes part of that joining when onDestroyed is called.
 */
#include "shell/flow/GameScene.h"

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticlesController.h"
#include "platform/engine/Scene.h"
#include "platform/render/IRenderer.h"
#include "platform/storage/IDataFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/level/LevelSpawnAnimation.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/level/LevelScreenLayout.h"
#include "platform/ui/CanvasScaler.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PowerUpsModule.h"
#include "puzzle/spawn/SpawnAnimations.h"
#include "puzzle/tiles/TileFactory.h"
#include "puzzle/view/BackgroundView.h"
#include "shell/audio/AudioController.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/CurrenciesDatabase.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/Initialiser.h"
#include "shell/flow/LevelControllerFlow.h"
#include "shell/flow/UIController.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/lives/LivesData.h"
#include "shell/lives/LivesIndicator.h"
#include "shell/lives/LivesManager.h"
#include "shell/screens/LevelSaveRestore.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIGameOver.h"
#include "shell/screens/UILevelNumberText.h"
#include "shell/screens/UIMainMenu.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/tutorial/FirstLevelTutorialSetup.h"
#include "utilities/CurveLibrary.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Canvases above the pages: the level label between the in-level screen and the reward screens,
// then pop-ups, then the flying icons.
constexpr int LevelNumberOrder = 35;
constexpr int PopupOrder = 80;
constexpr int CloudOrder = 90;
// The release whose lost progress is given back once (none when unset).
constexpr const char* RestoreVersionSetting = "levelRestoreVersion";
// Switches the first-level tutorial off for a run ("--setting showTutorial=false").
constexpr const char* ShowTutorialSetting = "showTutorial";
// A world unit is 100 reference units, so the camera shows half the reference's height each way.
constexpr float HalfHeightPerReferenceUnit = 0.005f;
constexpr const char* CurvesPath = "board/curves.json";
constexpr const char* ParticlesPath = "board/particles.json";

Canvas& AddOverlayCanvas(UIRoot& ui, std::string name, int order) {
    return ui.AddPortraitCanvas(std::move(name), order);
}
}  // namespace

GameScene::GameScene(Application& app, Initialiser& initialiser, GameData data)
    : _app(app), _initialiser(initialiser), _data(data) {}

// Defined here, where the types held by the unique pointers are complete; the header only
// forward-declares them and could not destroy them.
GameScene::~GameScene() = default;

// Returns the reads as separate closures so that the caller can spread them over frames. Each
// closure captures this, so the scene must outlive the list. A step stores its empty object before
// reading into it: after a failed read the error is logged and the pointer is still set, which
// Build relies on when it dereferences the currency and lives data.
std::vector<std::function<void()>> GameScene::PreparationSteps() {
    return {
        [this] {
            _database = std::make_unique<LevelDatabase>();
            if (!LevelAssetLoader::LoadGameCatalogue(*Services().assets, *_database)) {
                Log::Error("[Loading]: the level catalogue could not be read; the board stays empty");
            }
        },
        [this] {
            _currencyData = std::make_unique<CurrenciesDatabase>();
            std::string error;
            if (!CurrenciesDatabase::Load(*Services().assets, CurrenciesDatabase::AssetPath, *_currencyData, error)) {
                Log::Error(error);
            }
        },
        [this] {
            _livesData = std::make_unique<LivesData>();
            std::string error;
            if (!LivesData::Load(*Services().assets, LivesData::AssetPath, *_livesData, error)) {
                Log::Error(error);
            }
        },
    };
}

void GameScene::Build() {
    // A missing level catalogue stands for no preparation at all, and the steps then run here in
    // one go. Only the first step's result is tested, so a caller runs either the whole list
    // beforehand or none of it.
    if (!_database) {
        for (auto& step : PreparationSteps()) {
            step();
        }
    }
    // The overlays come first: BuildBoard hands the level label to the flow object, and the
    // currencies below are initialised with the cloud.
    BuildOverlays();
    BuildBoard();

    _currencies = std::make_unique<CurrenciesController>(*_currencyData);
    _currencies->Initialise(_cloud);
    _lives = std::make_unique<LivesManager>(*_livesData);
    _lives->Start();

    UIRoot& ui = _app.UI();
    Canvas& popups = AddOverlayCanvas(ui, "Popups", PopupOrder);
    // AddLivesCounters later passes this panel to the indicators and takes the pop-up canvas from
    // it, so it has to exist before the pages are initialised.
    _livesPanel = &popups.AddChild<AddLivesPanel>("AddLivesPanel", _initialiser.Ads());
    _livesPanel->Stretch();

    std::vector<std::unique_ptr<UIPage>> pages;
    pages.push_back(std::make_unique<UIMainMenu>(*_levelNumber));
    auto gamePage = std::make_unique<UIGame>(*_levelNumber);
    // The plain pointer is taken before the page is moved into the list; afterwards gamePage is
    // empty and _gamePage is the scene's way to the screen.
    _gamePage = gamePage.get();
    pages.push_back(std::move(gamePage));
    pages.push_back(std::make_unique<UIComplete>(_cloud));
    pages.push_back(std::make_unique<UIGameOver>());

    Scene& world = _app.World();
    GameObject* root = world.Find("Game");
    GameObject* uiObject = world.CreateGameObject("UI Controller", root);
    _ui = uiObject->AddComponent<UIController>(_app, std::move(pages));

    // BuildBoard created this holder and put the level and particles components on it. The result
    // is used without a test, so the lookup has to follow that call.
    GameObject* holder =
        world.Find(std::string(GameController::SceneRootName) + "/" + std::string(GameController::ObjectName));
    GameController::Companions companions;
    companions.levelController = _levelFlow.get();
    companions.particlesController = holder->GetComponent<ParticlesController>();
    companions.currenciesController = _currencies.get();
    GameController::Shell shell;
    shell.ads = _initialiser.Ads();
    shell.loading = &_initialiser.Loading();
    AddLivesPanel* panel = _livesPanel;
    shell.openAddLivesPanel = [panel](std::function<void(bool)> onClosed) { panel->Show(std::move(onClosed)); };
    // The level controller is initialised and the pages are built by now: the bar goes on the
    // in-level screen, and the tutorial can drive it.
    shell.onPagesInitialised = [this] {
        // The order counts: BuildTutorial reads what BuildPowerUps left in _powerUps, and
        // PreloadPictures comes last so that it also walks the widgets added before it.
        // BuildTutorial and AddLivesCounters use _game, so this callback may run only after the
        // AddComponent call below has returned and its result is stored.
        BuildPowerUps();
        BuildTutorial();
        AddLivesCounters();
        PreloadPictures();
    };
    shell.onDestroyed = [this] { ShutdownPowerUps(); };

    // The setting can only switch the tutorial off; a game built without it stays without.
    if (Services().settings != nullptr && !Services().settings->GetBool(ShowTutorialSetting, true)) {
        // This has to precede the creation of the GameController below, which is given _data.
        _data.showTutorial = false;
    }
    _levelFlow->tutorialScreen = _gamePage;
    _tutorial = std::make_unique<FirstLevelTutorialSetup>();
    // No lesson to play (content missing) counts as finished, so these stay safe before its build.
    FirstLevelTutorialSetup* setup = _tutorial.get();
    shell.isTutorialFinished = [setup] { return setup->IsTutorialFinished(); };
    shell.startTutorial = [setup] { setup->StartTutorial(); };
    _game = holder->AddComponent<GameController>(_data, *_ui, companions, std::move(shell));
    // The controller takes the tutorial callbacks when it is constructed, while the tutorial needs
    // the finished controller; setting the game afterwards breaks that circle.
    _tutorial->SetGame(_game);
}

// Connects the power-ups module to the shell through a bridge of callbacks, in which currencies
// travel as plain integers and are cast to CurrencyType. When the module fails to build, the error
// is logged and _powerUps goes back to null; BuildTutorial and ShutdownPowerUps test for that.
void GameScene::BuildPowerUps() {
    _powerUps = std::make_unique<PowerUpsModule>();
    PowerUpsBridge bridge;
    bridge.hasAmount = [](std::int32_t currency, std::int32_t amount) {
        return CurrenciesController::HasAmount(static_cast<CurrencyType>(currency), amount);
    };
    bridge.substract = [](std::int32_t currency, std::int32_t amount) {
        CurrenciesController::Substract(static_cast<CurrencyType>(currency), amount);
    };
    bridge.currencyAmount = [](std::int32_t currency) {
        return CurrenciesController::Get(static_cast<CurrencyType>(currency));
    };
    AdsManager* ads = _initialiser.Ads();
    // The ads pointer is copied when the bridge is made and may be null. In that case no rewarded
    // video counts as loaded, and showRewarded answers with false so that the waiting caller still
    // gets a result.
    bridge.isRewardedLoaded = [ads] { return ads != nullptr && ads->IsRewardedLoaded(); };
    bridge.showRewarded = [ads](std::function<void(bool)> done) {
        if (ads != nullptr) {
            ads->ShowRewardBasedVideo(std::move(done), true);
        } else if (done) {
            done(false);
        }
    };
    LevelControllerFlow* flow = _levelFlow.get();
    bridge.playSound = [flow](std::string_view name, float volume, float pitch) {
        flow->PlaySound(name, volume, pitch);
    };
    bridge.refusePress = [] { AudioController::DropClickSound(); };
    bridge.popupStateChanged = [this](bool opened) {
        // ShutdownPowerUps clears this flag first, so a shop that closes during shutdown returns
        // here before the pages, the bar or the raycast gate are touched.
        if (!_popupNotices) {
            return;
        }
        if (PUUIController* bar = _powerUps->Bar()) {
            if (opened) {
                _ui->OnPopupWindowOpened(bar->Shop());
            } else {
                _ui->OnPopupWindowClosed(bar->Shop());
            }
        }
        if (RaycastController* gate = _level->Raycast()) {
            gate->SetPopupOpened(opened);
        }
    };
    std::string error;
    UIElement* parent = _gamePage != nullptr ? _gamePage->root : nullptr;
    if (!_powerUps->Build(_app, *_level, std::move(bridge), error, parent)) {
        Log::Error("[Power Ups]: " + error);
        _powerUps.reset();
        return;
    }
    _levelFlow->powerUps = _powerUps.get();
    if (_gamePage != nullptr) {
        PUUIController* bar = _powerUps->Bar();
        // Above the screen's own widgets, below its pop-ups and the developer overlay.
        bar->SetSiblingIndex(1);
        // BuildBoard took _barBottom from the same layout that placed the dock, so the bar and the
        // dock are positioned for one and the same viewport.
        bar->PlaceBar(_barBottom);
        _gamePage->hidePowerUpButtons = [bar] { bar->HidePanels(); };
        TileEffectDifficulty* difficulty = &_powerUps->Difficulty();
        // The lambda keeps a pointer to the difficulty object, not its text, so each call joins
        // the three labels as they stand at that moment, one per line.
        _gamePage->developerInfo = [difficulty] {
            return difficulty->nextLevelLabel + "\n" + difficulty->percentLabel + "\n" + difficulty->levelGapLabel;
        };
    }
}

void GameScene::BuildTutorial() {
    GameObject* holder = &_game->GetGameObject();
    FirstLevelTutorialSetup::Parts tutorial;
    tutorial.app = &_app;
    tutorial.holder = holder;
    tutorial.level = _level;
    tutorial.screen = _gamePage;
    tutorial.ads = _initialiser.Ads();
    if (_powerUps) {
        tutorial.powerUps = &_powerUps->Controller();
        tutorial.powerUpsBar = _powerUps->Bar();
    }
    _tutorial->Build(tutorial);
}

// Notices go off first, then the flow and the page lose their links, and only then is the module
// shut down, so neither reaches it through those links while it closes. The module object is not
// released here.
void GameScene::ShutdownPowerUps() {
    _popupNotices = false;
    if (_levelFlow) {
        _levelFlow->powerUps = nullptr;
    }
    if (_gamePage != nullptr) {
        _gamePage->hidePowerUpButtons = nullptr;
    }
    if (_powerUps) {
        _powerUps->Shutdown();
    }
}

void GameScene::PreloadPictures() {
    IRenderer* renderer = Services().renderer;
    if (renderer == nullptr) {
        return;
    }
    if (_database) {
        for (const TileData& kind : _database->tiles) {
            renderer->Emoji(kind.tileTemplate.icon);
        }
    }
    // This covers only elements that exist at this moment; a widget added after the call is not
    // preloaded.
    for (const auto& canvas : _app.UI().Canvases()) {
        WalkTree(*canvas, true, [renderer](const UIElement& element) {
            if (const auto* image = dynamic_cast<const Image*>(&element); image != nullptr && !image->emoji.empty()) {
                renderer->Emoji(image->emoji);
            }
            return false;
        });
    }
}

// The label sits inside a SafeArea, while the cloud stretches over its whole canvas. They need
// separate canvases because their orders, 35 and 90, put one below and the other above the pop-ups
// at 80.
void GameScene::BuildOverlays() {
    UIRoot& ui = _app.UI();
    Canvas& labelCanvas = AddOverlayCanvas(ui, "Level Number", LevelNumberOrder);
    SafeArea& safe = labelCanvas.AddChild<SafeArea>("Safe");
    _levelNumber = &safe.AddChild<UILevelNumberText>("LevelNumberText");
    _levelNumber->Place({0.5f, 0.0f}, UILevelNumberText::Size, {0.0f, UILevelNumberText::Top});

    Canvas& cloudCanvas = AddOverlayCanvas(ui, "Currency Cloud", CloudOrder);
    _cloud = &cloudCanvas.AddChild<FloatingCloud>("CurrencyCloud");
    _cloud->Stretch();
}

void GameScene::BuildBoard() {
    Camera& camera = _app.WorldCamera();
    camera.SetPosition({0.0f, 0.0f});
    // This is half the visible height in world units: a reference height of 2000 would give 0.005
    // * 2000 = 10, so 20 units from top to bottom. It is set before the layout below is computed
    // from this camera.
    camera.SetOrthographicSize(HalfHeightPerReferenceUnit * _app.ReferenceSize().y);

    Scene& world = _app.World();
    GameObject* root = world.CreateGameObject(std::string(GameController::SceneRootName));
    GameObject* pool = world.CreateGameObject("Tile Pool", root);
    pool->SetActive(false);
    GameObject* background = world.CreateGameObject("Background", root);
    auto* backgroundView = background->AddComponent<BackgroundView>();
    GameObject* levelObject = world.CreateGameObject("Level", root);
    GameObject* layers = world.CreateGameObject("Layers", levelObject);

    GameObject* holder = world.CreateGameObject(std::string(GameController::ObjectName), root);
    auto* particles = holder->AddComponent<ParticlesController>(*Services().random);
    _tiles = std::make_unique<TileFactory>(world, pool, _data);
    _tiles->SetParticles(particles);
    LoadBoardExtras(*particles);

    // The pages' canvases match the width on phones and the height on tablets.
    const Vec2 output{camera.Viewport().w, camera.Viewport().h};
    const LevelScreenLayout layout =
        LevelScreenLayout::For(camera, CanvasScaler::ForPortrait().ScaleFactor(output), _data);
    // Refers into the local layout, so it is valid only until this function returns.
    const LevelScaler& scaler = layout.scaler;
    _barBottom = layout.barBottom;
    // The dock sits in the band below the bar, nearer to the camera than any layer.
    GameObject* dockObject = world.CreateGameObject("Dock", root);
    dockObject->GetTransform().SetLocalPosition({scaler.LevelFieldCenter().x, layout.dockCenterY, -1.0f});
    auto* dock = dockObject->AddComponent<DockBehavior>();

    _level = holder->AddComponent<LevelController>();
    holder->AddComponent<RaycastController>();
    _levelFlow = std::make_unique<LevelControllerFlow>(*_level, _levelNumber);
    LevelController::Wiring wiring;
    // The wiring carries plain pointers; the database, the tile factory and the flow stay owned by
    // this scene, which has to keep them while the level uses them.
    wiring.database = _database.get();
    wiring.dock = dock;
    wiring.levelObject = levelObject;
    wiring.layersParentObject = layers;
    wiring.tiles = _tiles.get();
    wiring.host = _levelFlow.get();
    wiring.levelSpawnAnimation = SpawnAnimations::FromSettings(Services().settings);
    _level->Configure(std::move(wiring), scaler);

    Camera* cam = &camera;
    // The event is a static member of LevelController, not tied to _level. The lambda captures the
    // view and the camera instead of this, and the scene stores the returned subscription.
    _backgroundChanged = LevelController::OnBackgroundChanged.Subscribe(
        [backgroundView, cam](const BackgroundData* data) { backgroundView->Show(data, *cam); });
    _backgroundView = backgroundView;
}

// Both files are optional here: when one yields no text its block is skipped without a message,
// and the factory or the particles controller stays as it was. The tile factory must already
// exist, since it receives the curves.
void GameScene::LoadBoardExtras(ParticlesController& particles) {
    const IAssets& assets = *Services().assets;
    CurveLibrary curves;
    if (const auto text = assets.ReadText(CurvesPath)) {
        curves.LoadFromJson(std::string_view(*text), CurvesPath);
        _tiles->UseCurves(curves);
    }
    if (const auto text = assets.ReadText(ParticlesPath)) {
        particles.LoadEffects(std::string_view(*text), ParticlesPath);
    }
}

void GameScene::AddLivesCounters() {
    auto add = [this](UIElement& parent) {
        auto& indicator = parent.AddChild<LivesIndicator>("LivesIndicator", _livesPanel);
        indicator.Place({0.0f, 0.5f}, {340.0f, 110.0f});
        indicator.Init(_lives->Data());
    };
    if (auto* menu = _ui->GetPage<UIMainMenu>()) {
        add(menu->TopBar());
        std::string error;
        if (auto settings = SettingsPanel::CreateAuthored(error)) {
            UIElement& area = menu->SettingsArea();
            SettingsPanel& panel = static_cast<SettingsPanel&>(area.AdoptChild(std::move(settings)));
            panel.Place({0.0f, 0.0f}, {130.0f, 130.0f});
        } else {
            Log::Error(error);
        }
        Canvas* popups = _livesPanel != nullptr ? _livesPanel->GetCanvas() : nullptr;
        // Without a pop-up canvas no LevelSaveRestore is made; _restore stays null and
        // SettlePendingRewards skips it.
        if (popups != nullptr) {
            GameObject& holder = _game->GetGameObject();
            _restore = holder.AddComponent<LevelSaveRestore>(*_levelFlow, *popups, _cloud, &menu->CoinsCounter().Icon(),
                                                             SIMMER_VERSION);
            _restore->restoreForVersion =
                static_cast<float>(Services().settings->GetDouble(RestoreVersionSetting, -1.0));
            _restoreShown = _restore->OnLevelsRestored.Subscribe([menu](int) {
                if (menu->isPageDisplayed) {
                    menu->RefreshLevel();
                }
            });
        }
    }
    if (auto* over = _ui->GetPage<UIGameOver>()) {
        add(over->LivesArea());
    }
}

// Can be called before Build has finished: each pointer is tested, and with nothing built the
// method does nothing. It asks both the restore component and the complete page to settle.
void GameScene::SettlePendingRewards() {
    if (_restore != nullptr) {
        _restore->SettlePendingReward();
    }
    if (_ui != nullptr) {
        if (auto* complete = _ui->GetPage<UIComplete>()) {
            complete->SettlePendingRewards();
        }
    }
}

}  // namespace simmer
