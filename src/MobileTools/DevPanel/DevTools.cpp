/*
 * Builds the developer popups on one canvas and wires the ways into them. Taps on a button over
 * the menu title open the panel, and its tool buttons open the level history and the diagnostics.
 * The pages are looked up once, in the constructor; without them or the title the panel still
 * exists but gets no switch.
 */
#include "MobileTools/DevPanel/DevTools.h"

#include "MobileTools/DevPanel/DevPanel.h"
#include "MobileTools/LevelsHistory/LevelsHistory.h"
#include "MobileTools/LevelsHistory/LevelsHistoryUI.h"
#include "MobileTools/Utilities/DiagnosticsUI.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {

DevTools::DevTools(UIRoot& ui, GameScene& scene, const Settings& settings, std::function<DiagnosticsData()> diagnostics)
    : _diagnostics(std::move(diagnostics)) {
    // The current value, 5, is the fallback. A setting of 1 or less opens the panel on the first
    // tap.
    tapsToOpen = settings.GetInt(TapsSetting, tapsToOpen);
    Canvas& canvas = ui.AddPortraitCanvas("Developer Tools", CanvasOrder);
    _panel = &canvas.AddChild<DevPanel>(settings.GetString(DevPanel::AccessCodeSetting), scene.Level());
    _historyPopup = &canvas.AddChild<LevelsHistoryUI>();
    _diagnosticsPopup = &canvas.AddChild<DiagnosticsUI>();

    UIController* pages = scene.UI();
    UIGame* gamePage = pages != nullptr ? pages->GetPage<UIGame>() : nullptr;
    _history = std::make_unique<LevelsHistory>(
        *_historyPopup, [gamePage] { return gamePage != nullptr ? gamePage->Timer().GetTime() : std::string(); });
    _history->Start();
    _panel->Start();

    Button& show = _panel->AddToolButton(HistoryButtonName, "Level history");
    _links += show.onClick.Subscribe([this] { _history->Show(); });
    Button& diagnosticsButton = _panel->AddToolButton(DiagnosticsButtonName, "Diagnostics");
    _links += diagnosticsButton.onClick.Subscribe([this] {
        // Read afresh at every opening. Calling an empty std::function throws, so without a source
        // the popup gets default data.
        _diagnosticsPopup->Fill(_diagnostics ? _diagnostics() : DiagnosticsData{});
        _diagnosticsPopup->Show();
    });

    UIMainMenu* menu = pages != nullptr ? pages->GetPage<UIMainMenu>() : nullptr;
    _panel->onLevelsChanged = [menu] {
        if (menu != nullptr) {
            menu->RefreshLevel();
        }
    };
    UIElement* title =
        menu != nullptr && menu->root != nullptr ? FindByName(*menu->root, UIMainMenu::TitleAreaName) : nullptr;
    if (title != nullptr) {
        // Invisible and still: nothing tells a player that the title takes taps.
        _switch = &title->AddChild<Button>(SwitchName, std::string(), ButtonLook::Plain);
        _switch->Stretch();
        _switch->pressScale = 1.0f;
        _links += _switch->onClick.Subscribe([this] {
            // At 5, the fifth tap opens the panel and the count restarts from 0. Nothing else
            // resets it, so slow taps add up too.
            if (++_taps >= tapsToOpen) {
                _taps = 0;
                _panel->Show();
            }
        });
    }
}

// Defined here because unique_ptr needs the complete LevelsHistory to delete it. Members go in
// reverse order, so _links is dropped before the history its handlers use.
DevTools::~DevTools() = default;

}  // namespace simmer
