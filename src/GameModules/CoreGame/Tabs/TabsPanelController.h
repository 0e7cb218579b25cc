#pragma once
// The main-menu tab bar: a row of tabs at the bottom of the screen, each turning its page on while
// the others are off. Pages add their tabs; other screens hide and show the whole bar; tutorials
// lock tabs, and a locked tab answers a tap with a shake and a short hint instead of opening.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CoreGame/Tabs/MainMenuTabAnim.h"
#include "GameModules/CoreGame/Tabs/Tab.h"
#include "shell/flow/MainMenuTabBar.h"
#include "utilities/Event.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {
class CanvasGroupUI;
class Image;
class UIElement;
}  // namespace simmer

namespace simmer::CoreGame::Tabs {

class TabUI;

// What a page hands the bar to get a tab.
struct TabInfo {
    std::string name;         // element name, for taps by name and for finding the tab
    std::string icon;         // emoji
    std::string displayName;  // shown under the icon while selected
    UIElement* canvas = nullptr;
    // Left-to-right position among the tabs (ties keep the order of adding).
    int order = 0;
};

class TabsPanelController : public MainMenuTabBar {
public:
    static constexpr std::string_view NoTabsMessage = "myTabs.Count = 0";
    static constexpr std::string_view HintText = "🔒 Locked for now — keep playing!";
    // Locked tabs open anyway once this level index is reached (after the first moments of a run).
    static constexpr int OpenLockedFromLevelIndex = 7;
    static constexpr double StartGraceSeconds = 0.1;
    static constexpr float HintHideDelay = 1.0f;
    static constexpr float BarHeight = 200.0f;

    // Builds the bar's visuals inside `panelCanvas` (its own canvas).
    explicit TabsPanelController(UIElement& panelCanvas);
    ~TabsPanelController() override;
    TabsPanelController(const TabsPanelController&) = delete;
    TabsPanelController& operator=(const TabsPanelController&) = delete;

    // The live bar, or null.
    static TabsPanelController* instance;

    // ---- setting up ----
    // A new tab with the bar's selection animation; tabs added after start simply join the row.
    Tab& AddTab(TabInfo info);
    Tab* FindTab(std::string_view name) const;
    void Start();
    bool IsStarted() const { return _started; }

    // ---- the bar ----
    // The tap gate every child tab's click goes through.
    void Click(Tab& tab);
    void RefreshTabs(Tab& selected);
    void OpenDefault();
    void CloseLastTab();
    void Enable() { OpenDefault(); }
    void Disable() { CloseLastTab(); }
    void Hide() override;
    void Show() override;
    bool IsShown() const;
    void ShowDarkOverlay();
    void HideDarkOverlay();
    void DisableAll();
    void EnableAll();
    void ShowDisableHint();
    void HideDisableHint();

    Tab* LastOpened() const { return _lastOpenedTabUI; }
    const std::vector<Tab*>& ChildTabs() const { return childTabs; }
    Tab* Actievements() const { return actievements; }

    // ---- settings ----
    Tab* parent = nullptr;
    Tab* actievements = nullptr;
    Tab* openByDefault = nullptr;
    std::vector<Tab*> childTabs;
    Color normalIconColor = Color::White();
    Color darkIconColor{0.45f, 0.42f, 0.40f, 1.0f};
    UIElement* panelCanvas = nullptr;
    Image* darkOverlay = nullptr;
    CanvasGroupUI* disabledHint = nullptr;
    // The reached level index and the seconds since the run began (default: the game clock).
    std::function<int()> maxReached;
    std::function<double()> timeSinceStart;

    Event<Tab&> OnClick;
    // After a tab joined the bar (its animation values come from a TabAnimationController).
    Event<Tab&> OnTabAdded;

private:
    struct Entry {
        std::unique_ptr<Tab> tab;
        int order = 0;
        Subscription click;
    };
    std::vector<Entry> _tabs;
    UIElement* _row = nullptr;
    Tab* _lastOpenedTabUI = nullptr;
    // A refresh asked for while one runs; listeners that keep asking stop after a few rounds.
    static constexpr int MaxChainedRefreshes = 4;
    Tab* _pendingRefresh = nullptr;
    bool _refreshing = false;
    Subscription _parentSelected;
    Subscription _parentUnselected;
    TweenHandle _hintPop;
    TweenHandle _hintHide;
    bool _started = false;

    bool Accepts(const Tab& tab) const;
    void RefreshLines();
};

}  // namespace simmer::CoreGame::Tabs
