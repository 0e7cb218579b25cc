#pragma once
// The developer tools in the running game: a hidden switch over the main menu's level title opens
// the developer panel after a number of taps; the panel also holds the level history's show
// button and the diagnostics panel's. Built once the game controller has started (the pages exist then).
#include <functional>
#include <memory>

#include "utilities/Event.h"

namespace simmer {

class Button;
class DevPanel;
class DiagnosticsUI;
struct DiagnosticsData;
class GameScene;
class LevelsHistory;
class LevelsHistoryUI;
class Settings;
class UIRoot;

class DevTools {
public:
    static constexpr int CanvasOrder = 800;  // over the pages, under floating messages and loading
    static constexpr const char* SwitchName = "DevToolsSwitch";
    static constexpr const char* HistoryButtonName = "LevelHistoryButton";
    static constexpr const char* DiagnosticsButtonName = "DiagnosticsButton";
    static constexpr const char* TapsSetting = "devToolsTaps";

    // `diagnostics` reads what the diagnostics panel shows when it opens.
    DevTools(UIRoot& ui, GameScene& scene, const Settings& settings, std::function<DiagnosticsData()> diagnostics);
    ~DevTools();
    DevTools(const DevTools&) = delete;
    DevTools& operator=(const DevTools&) = delete;

    DevPanel& Panel() { return *_panel; }
    LevelsHistory& History() { return *_history; }
    // The hidden switch (null when the main menu has no level title to put it on).
    Button* Switch() const { return _switch; }
    int tapsToOpen = 5;

private:
    DevPanel* _panel = nullptr;
    LevelsHistoryUI* _historyPopup = nullptr;
    DiagnosticsUI* _diagnosticsPopup = nullptr;
    std::function<DiagnosticsData()> _diagnostics;
    std::unique_ptr<LevelsHistory> _history;
    Button* _switch = nullptr;
    int _taps = 0;
    SubscriptionBag _links;
};

}  // namespace simmer
