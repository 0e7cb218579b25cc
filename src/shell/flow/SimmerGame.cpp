/*
 * Sets up the whole game on the application: Start collects the modules, describes the two scenes
 * and hands them to the initialiser component, then creates the game scene that the second
 * description's callbacks work on. Stop undoes this once, settling rewards before the save is
 * written. The remaining methods serve outside control: they step the autoplay director, tell
 * whether the main menu can be tapped, press a tile and describe the board as JSON. These check
 * that the scene, level or director exists first, because they may be called before it does.
 */
#include "shell/flow/SimmerGame.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/data/TileData.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/dock/SlotBehavior.h"
#include "puzzle/dock/SlotCase.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tiles/TileEffect.h"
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
    AddDefaultModules(settings.coreModules, settings.modules,
                      _options.makeAdsModule ? _options.makeAdsModule() : nullptr);

    // The start scene is this object alone; the game scene comes second in the build order.
    std::vector<SceneDefinition> scenes(2);
    scenes[0].name = "Init";
    scenes[1].name = "Game";
    GameObject* object = app.World().CreateGameObject("Initialiser");
    // The scene's steps refer to _scene, which exists before the loading routine first runs them.
    scenes[1].preparation = {[this] {
        // The steps are fetched only when this runs, as the scene does not exist yet when the
        // callback is stored. They all run inside one preparation step, so they share a single
        // frame.
        for (auto& step : _scene->PreparationSteps()) {
            step();
        }
    }};
    scenes[1].build = [this] {
        _scene->Build();
        // The optional hook runs after Build, so it receives a scene whose objects have been
        // created.
        if (_options.startGameModules) {
            _options.startGameModules(*_app, *_scene);
        }
    };
    _initialiser = object->AddComponent<Initialiser>(app, std::move(settings), std::move(scenes));
    // The scene takes a reference to the initialiser, so the component has to be added first.
    _scene = std::make_unique<GameScene>(app, *_initialiser, _options.data);
    _focusLost = _initialiser->OnFocusLost.Subscribe([this] { _scene->SettlePendingRewards(); });

    // A negative count means no autoplay; zero still creates the director.
    if (app.Config().autoplayLevels >= 0) {
        _autoplay =
            std::make_unique<AutoplayDirector>(app, *_scene, app.Config().autoplayLevels, app.Config().autoplayAds);
    }
    return true;
}

// Also called by the destructor, so the flag keeps a second call from repeating the shutdown.
// Before Start there is no application and the call changes nothing.
void SimmerGame::Stop() {
    if (_stopped || _app == nullptr) {
        return;
    }
    _stopped = true;
    // The director was given a reference to the scene, so it goes first.
    _autoplay.reset();
    AutoplayDirector::ClearWallClockWaits();
    if (_scene) {
        // Rewards are settled before the quit write below, so that what they change can still be
        // saved.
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

// True only on the main menu, so it is false during a level. The checks run from the game down to
// the button, each relying on the one before it.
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
    // An empty answer from WhyNotTappable means it found nothing to stop the tap.
    return play.IsActiveInHierarchy() && play.Interactable() && _app->UI().WhyNotTappable(play).empty();
}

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
    // From here on the result and any error text come from the press itself.
    return AutoplayBot::PressTile(*_app, *tile, error);
}

namespace {
// Shared by board and dock tiles. A tile without a kind gets index -1 and an empty name, and one
// without an effect is given the None type.
nlohmann::ordered_json DescribeTile(const TileBehavior& tile) {
    nlohmann::ordered_json t;
    const TileData* kind = tile.GetTileData();
    t["kind"] = kind != nullptr ? kind->Index() : -1;
    t["name"] = kind != nullptr ? kind->tileTemplate.name : "";
    const TileEffect* effect = tile.Effect();
    t["effect"] = std::string(ToString(effect != nullptr ? effect->effectType : TileEffectType::None));
    return t;
}
}  // namespace

// Writes json only on success; on failure it sets error and leaves json as it was.
bool SimmerGame::DescribeBoard(std::string& json, std::string& error) {
    LevelController* level = _scene ? _scene->Level() : nullptr;
    const LevelRepresentation* board = level != nullptr ? level->GetLevelRepresentation() : nullptr;
    if (board == nullptr || level->Level() == nullptr) {
        error = "there is no board on screen";
        return false;
    }
    nlohmann::ordered_json out;
    // The loaded level counts from 0, so level 0 is reported as 1.
    out["level"] = level->LoadedLevel() + 1;
    // This count comes from the level's data and not from the tiles listed below, so the two need
    // not agree.
    out["count"] = level->Level()->GetAmountOfFilledCells();
    std::map<std::string, int> effects;
    // An ordered_json object stores its members in a vector, so adding a key to out can invalidate
    // this reference. It is last used before "dock" is added, and the dock reference before
    // "effects" is.
    auto& tiles = out["tiles"] = nlohmann::ordered_json::array();
    for (const TileBehavior* tile : level->BoardTiles()) {
        const ElementPosition& p = tile->GetElementPosition();
        nlohmann::ordered_json t;
        t["x"] = p.x;
        t["y"] = p.y;
        t["layer"] = p.layerId;
        t.update(DescribeTile(*tile));
        t["covered"] = !board->IsTileUnconcealed(p);
        t["clickable"] = tile->IsClickable() && !tile->IsBlocked();
        // Must come before the push below, which moves t away. Two tiles with the same effect give
        // that name a count of 2.
        if (t["effect"] != "None") {
            ++effects[t["effect"].get<std::string>()];
        }
        tiles.push_back(std::move(t));
    }
    auto& dock = out["dock"];
    // Defaults for a level without a dock: no slots and an empty tile list.
    dock["slots"] = 0;
    dock["tiles"] = nlohmann::ordered_json::array();
    if (const DockBehavior* d = level->Dock()) {
        dock["slots"] = d->Slots().size();
        for (const SlotBehavior* slot : d->Slots()) {
            const auto& c = slot->GetSlotCase();
            // An empty slot, or one whose case holds something other than a tile, is left out, so
            // there can be fewer tiles than slots.
            const auto* tile = c ? dynamic_cast<const TileBehavior*>(c->Behavior) : nullptr;
            if (tile != nullptr) {
                nlohmann::ordered_json t = DescribeTile(*tile);
                t["leaving"] = c->IsBeingRemoved;
                dock["tiles"].push_back(std::move(t));
            }
        }
    }
    out["effects"] = effects;
    json = out.dump(2);
    return true;
}

std::unique_ptr<IGame> MakeSimmerGame(SimmerGameOptions options) {
    return std::make_unique<SimmerGame>(std::move(options));
}

}  // namespace simmer
