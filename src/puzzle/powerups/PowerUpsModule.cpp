/*
 * Loads the power-up data, attaches the bar to a given parent or to a canvas of its own, and
 * connects the controller and the tile difficulty to the game. Build reads all its data before
 * creating any UI, so a failed load leaves no bar behind.
 */
#include "puzzle/powerups/PowerUpsModule.h"

#include <fmt/format.h>

#include "platform/app/Application.h"
#include "platform/storage/IDataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"

namespace simmer {

PowerUpsModule::PowerUpsModule() = default;
PowerUpsModule::~PowerUpsModule() {
    Shutdown();
}

bool PowerUpsModule::Build(Application& app, LevelController& level, PowerUpsBridge bridge, std::string& error,
                           UIElement* barParent) {
    const IAssets* assets = app.GetServices().assets;
    if (assets == nullptr) {
        error = "the game's assets are not available";
        return false;
    }
    PUDatabase database;
    if (!PUDatabase::Load(*assets, database, error)) {
        return false;
    }
    // A missing file is accepted and leaves the settings as they were; one that is present but
    // cannot be parsed fails the build.
    if (const auto text = assets->ReadText(TileEffectDifficulty::SettingsPath)) {
        std::string why;
        if (!TileEffectDifficultySet::FromJson(*text, _difficulty.settings, why)) {
            error = fmt::format("{}: {}", TileEffectDifficulty::SettingsPath, why);
            return false;
        }
    }
    if (barParent == nullptr) {
        Canvas& canvas = app.UI().AddPortraitCanvas("Power Ups", CanvasOrder);
        barParent = &canvas;
        // Set only for a canvas made here, which tells Shutdown whether to remove a whole canvas
        // or just the bar.
        _canvas = &canvas;
    }
    _app = &app;
    _bar = &barParent->AddChild<PUUIController>("PowerUps");
    _controller.bridge = std::move(bridge);
    _controller.Initialise(std::move(database), &app.World(), _bar);
    _difficulty.Start(&level);
    return true;
}

void PowerUpsModule::Shutdown() {
    _difficulty.Stop();
    if (_bar == nullptr) {
        return;
    }
    // Closed explicitly while the controller still exists, because the panel's destructor sends no
    // closing notice.
    _bar->Shop().ClosePurchasePUPanel();
    if (_canvas != nullptr) {
        _app->UI().RemoveCanvas(*_canvas);
    } else if (UIElement* parent = _bar->Parent()) {
        parent->DestroyChild(*_bar);
    }
    _bar = nullptr;
    _canvas = nullptr;
}

}  // namespace simmer
