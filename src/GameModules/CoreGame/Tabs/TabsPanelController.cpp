/*
 * Builds a tab bar along the bottom of a canvas and keeps one of its tabs open. AddTab collects
 * tabs in order and Start opens the first page; from then on a tap runs through Click, which
 * either turns it away with a hint or passes it to RefreshTabs, where the chosen tab is selected
 * and the others are unselected. _tabs owns the tabs and their click subscriptions, while
 * childTabs mirrors it as plain pointers for the loops. _lastOpenedTabUI is the shared record of
 * where the bar stands.
 */
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"

#include <algorithm>
#include <utility>

#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "platform/core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"

namespace simmer::CoreGame::Tabs {

namespace {

// Lays the tabs out left to right: each gets an even share of what the selected tab's extra width
// leaves, plus its own extra width.
class TabRow : public UIElement {
public:
    explicit TabRow(std::string name) : UIElement(std::move(name)) {}

protected:
    // With a row 1000 wide and five tabs, one of which asks for 100 extra, the share is (1000 -
    // 100) / 5 = 180. Four tabs get 180 and the fifth 280, which fills the row exactly. Inactive
    // tabs are left out, so they take no room.
    void OnLayout() override {
        std::vector<TabUI*> tabs;
        float extra = 0.0f;
        for (const auto& child : Children()) {
            if (auto* tab = dynamic_cast<TabUI*>(child.get()); tab != nullptr && tab->IsActiveSelf()) {
                tabs.push_back(tab);
                extra += tab->MinWidth();
            }
        }
        // An empty row would divide by zero below.
        if (tabs.empty()) {
            return;
        }
        const RectF rect = Rect();
        const float share = std::max(0.0f, rect.w - extra) / static_cast<float>(tabs.size());
        float x = 0.0f;
        for (TabUI* tab : tabs) {
            const float width = share + tab->MinWidth();
            tab->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            tab->SetPivot({0.0f, 0.5f});
            tab->SetSizeDelta({width, 0.0f});
            tab->SetAnchoredPosition({x, 0.0f});
            x += width;
        }
    }
};

}  // namespace

TabsPanelController* TabsPanelController::instance = nullptr;

TabsPanelController::TabsPanelController(UIElement& canvas) : panelCanvas(&canvas) {
    // The first bar is the main menu's; bars nested in pages come later.
    if (instance == nullptr) {
        instance = this;
    }
    Image& panel = canvas.AddChild<Image>("TabBar");
    panel.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    panel.SetPivot({0.5f, 1.0f});
    // The anchors already span the canvas's width, so a width delta of 0 means full width; only
    // the height is a real size.
    panel.SetSizeDelta({0.0f, BarHeight});
    panel.style = UITheme::CardStyle(0.0f);
    panel.style.shadowOffset = {0.0f, -6.0f};
    panel.raycastTarget = true;
    // A warm top edge, like the lip of a shelf.
    Image& lip = panel.AddChild<Image>("Lip", UITheme::CreamDeep);
    lip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    lip.SetPivot({0.5f, 0.0f});
    lip.SetSizeDelta({0.0f, 8.0f});
    _row = &panel.AddChild<TabRow>("Tabs");
    _row->Stretch(16.0f, 8.0f, 16.0f, 0.0f);

    darkOverlay = &panel.AddChild<Image>("DarkOverlay", UITheme::Backdrop);
    darkOverlay->Stretch();
    darkOverlay->SetActive(false);

    disabledHint = &canvas.AddChild<CanvasGroupUI>("DisabledHint");
    // The offset is -(200 + 30) = -230: negative y goes up from the bottom anchor, leaving a gap
    // of 30 above the bar.
    disabledHint->Place({0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -(BarHeight + 30.0f)});
    disabledHint->blocksRaycasts = false;
    Image& card = disabledHint->AddChild<Image>("Card");
    card.Stretch();
    card.style = UITheme::RaisedStyle(UITheme::Cocoa, Color::Hex(0x2E2018), 60.0f);
    Label& text = card.AddChild<Label>("Text", std::string(HintText), FontFace::Title, 40.0f, Color::White());
    text.Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    text.SetAlignment(TextAlign::Center);
    text.SetWordWrap(false);
    text.SetBestFit(true, 30.0f);
}

// The hint's tween callbacks capture this, so they are stopped before the members go. A nested bar
// leaves instance alone, because it still points at the bar that claimed it first.
TabsPanelController::~TabsPanelController() {
    _hintPop.Stop();
    _hintHide.Stop();
    if (instance == this) {
        instance = nullptr;
    }
}

Tab& TabsPanelController::AddTab(TabInfo info) {
    TabUI& ui = _row->AddChild<TabUI>(info.name, std::move(info.icon), std::move(info.displayName));
    ui.anim = std::make_unique<MainMenuTabAnim>(ui);
    ui.SetIconColor(normalIconColor);

    // Finds the first tab with a greater order, so equal orders stay in the order of adding: with
    // 0, 10, 20 in place, another 10 goes to index 2. The index is taken now because the insert
    // invalidates the iterator.
    auto it = std::find_if(_tabs.begin(), _tabs.end(), [&](const Entry& e) { return e.order > info.order; });
    const std::size_t index = static_cast<std::size_t>(it - _tabs.begin());
    Entry entry;
    entry.order = info.order;
    entry.tab = std::make_unique<Tab>(ui, info.canvas);
    Tab& tab = *entry.tab;
    entry.click = tab.OnClick.Subscribe([this](Tab& clicked) { Click(clicked); });
    // Growing the vector moves the entries but not the tabs, which live behind unique_ptr, so
    // references and the pointers in childTabs stay valid.
    _tabs.insert(it, std::move(entry));
    ui.SetSiblingIndex(index);
    childTabs.clear();
    for (const Entry& e : _tabs) {
        childTabs.push_back(e.tab.get());
    }
    // Raised before the tab can be opened below, so listeners can still set its animation values
    // in time for its first selection.
    OnTabAdded.Raise(tab);
    if (_started) {
        // True when Start found no tabs: the first one to arrive then opens at once. Otherwise the
        // open tab stays, and just the lines are redone because its neighbours may have changed.
        if (_lastOpenedTabUI == nullptr) {
            OpenDefault();
        } else {
            RefreshLines();
        }
    }
    return tab;
}

Tab* TabsPanelController::FindTab(std::string_view name) const {
    for (Tab* tab : childTabs) {
        if (tab->UI().Name() == name) {
            return tab;
        }
    }
    return nullptr;
}

// The parent tab is read here and not again, so it has to be set before Start. From then on
// selecting the parent opens this bar's default tab and unselecting it closes the last one.
void TabsPanelController::Start() {
    if (_started) {
        return;
    }
    _started = true;
    if (parent != nullptr) {
        _parentSelected = parent->OnTabSelected.Subscribe([this] { Enable(); });
        _parentUnselected = parent->OnTabUnselected.Subscribe([this] { Disable(); });
    }
    OpenDefault();
    HideDisableHint();
    HideDarkOverlay();
}

// A missing clock or level source counts as 0, which leaves locked tabs locked. After the grace
// time a locked tab is refused at level index 6 and accepted at 7; an active tab passes at any
// time.
bool TabsPanelController::Accepts(const Tab& tab) const {
    const double since = timeSinceStart ? timeSinceStart() : (Services().time != nullptr ? Services().time->time : 0.0);
    const int reached = maxReached ? maxReached() : 0;
    return (since > StartGraceSeconds && reached >= OpenLockedFromLevelIndex) || tab.UI().IsActive();
}

void TabsPanelController::Click(Tab& tab) {
    if (!Accepts(tab)) {
        tab.UI().ShakeIcon();
        ShowDisableHint();
        // Each refused tap restarts the wait: taps at 0.0 and 0.6 seconds hide the hint at 1.6,
        // not at 1.0.
        _hintHide.Stop();
        _hintHide = UIAnimations::Delayed(*disabledHint, HintHideDelay, [this] { HideDisableHint(); });
        return;
    }
    // Listeners hear the tap before the refresh, while LastOpened still names the previous tab.
    OnClick.Raise(tab);
    RefreshTabs(tab);
}

void TabsPanelController::RefreshTabs(Tab& selected) {
    // A page may answer its tab's unselect by asking for another tab (the offers page goes home
    // when it closes). Run inside the loop, that refresh would leave two tabs selected; it waits
    // for the loop instead, and the latest request is the one that stands.
    _pendingRefresh = &selected;
    if (_refreshing) {
        return;
    }
    _refreshing = true;
    for (int round = 0; _pendingRefresh != nullptr && round < MaxChainedRefreshes; ++round) {
        // Taking the request out leaves the slot empty, so another round runs only if a listener
        // asked again during this one. If opening A makes a page ask for B, round 0 selects A and
        // round 1 selects B.
        Tab& chosen = *std::exchange(_pendingRefresh, nullptr);
        // Known before any tab hears of the change, so that listeners see where the bar is going.
        _lastOpenedTabUI = &chosen;
        // Works on a copy, because a listener that adds a tab rebuilds childTabs in the middle of
        // the loop.
        const std::vector<Tab*> tabs = childTabs;
        for (Tab* tab : tabs) {
            tab->UI().ShowLines();
            if (tab == &chosen) {
                tab->Select();
            } else {
                tab->Unselect();
            }
        }
    }
    // Drops a request left over when the rounds ran out, so the tab chosen in the last round
    // stands.
    _pendingRefresh = nullptr;
    _refreshing = false;
    RefreshLines();
}

// Hides the two lines that face the open tab. With A, B, C and B open, A loses its right line and
// C its left; with A open, only B's left line goes. All lines are shown first to undo the previous
// choice.
void TabsPanelController::RefreshLines() {
    const auto it = std::find(childTabs.begin(), childTabs.end(), _lastOpenedTabUI);
    if (it == childTabs.end()) {
        return;
    }
    for (Tab* tab : childTabs) {
        tab->UI().ShowLines();
    }
    if (it != childTabs.begin()) {
        (*(it - 1))->UI().HideRightLine();
    }
    if (it + 1 != childTabs.end()) {
        (*(it + 1))->UI().HideLeftLine();
    }
}

// Falls back to the leftmost tab. This path doesn't ask Accepts, so a locked default opens too. An
// openByDefault must be one of this bar's tabs, since RefreshTabs selects only from childTabs.
void TabsPanelController::OpenDefault() {
    Tab* tab = openByDefault != nullptr ? openByDefault : (childTabs.empty() ? nullptr : childTabs.front());
    if (tab == nullptr) {
        Log::Error(std::string(NoTabsMessage));
        return;
    }
    RefreshTabs(*tab);
}

// The closed tab stays recorded as the last opened, so LastOpened still returns it and a tab added
// later doesn't trigger OpenDefault.
void TabsPanelController::CloseLastTab() {
    if (_lastOpenedTabUI != nullptr) {
        _lastOpenedTabUI->Unselect();
    }
}

void TabsPanelController::Hide() {
    panelCanvas->SetActive(false);
}

void TabsPanelController::Show() {
    panelCanvas->SetActive(true);
}

bool TabsPanelController::IsShown() const {
    return panelCanvas->IsActiveSelf();
}

void TabsPanelController::ShowDarkOverlay() {
    darkOverlay->SetActive(true);
    for (Tab* tab : childTabs) {
        tab->UI().SetIconColor(darkIconColor);
    }
}

void TabsPanelController::HideDarkOverlay() {
    darkOverlay->SetActive(false);
    for (Tab* tab : childTabs) {
        tab->UI().SetIconColor(normalIconColor);
    }
}

// Reaches the tabs present now; one added afterwards is not touched.
void TabsPanelController::DisableAll() {
    for (Tab* tab : childTabs) {
        tab->UI().Disable();
    }
}

void TabsPanelController::EnableAll() {
    for (Tab* tab : childTabs) {
        tab->UI().Enable();
    }
}

// Pops in two stages of 0.2 seconds, from 0 to 1.2 and back to 1.0. Both are kept in _hintPop, so
// a new hint or a hide can stop whichever is running. Hiding is left to the caller, as Click does
// with its delay.
void TabsPanelController::ShowDisableHint() {
    disabledHint->Show();
    _hintPop.Stop();
    CanvasGroupUI* hint = disabledHint;
    _hintPop = UIAnimations::ScaleFromTo(*hint, 0.0f, 1.2f, 0.2f, Ease::Linear);
    _hintPop.OnComplete([this, hint] { _hintPop = UIAnimations::ScaleFromTo(*hint, 1.2f, 1.0f, 0.2f, Ease::Linear); });
}

void TabsPanelController::HideDisableHint() {
    _hintPop.Stop();
    disabledHint->Hide();
}

}  // namespace simmer::CoreGame::Tabs
