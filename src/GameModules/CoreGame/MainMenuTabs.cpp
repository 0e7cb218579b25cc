/*
 * Brings the main menu's tab bar up in two stages and ties its tabs to the pages they open. The
 * first stage is retried until the game controller has started and the menu has a canvas, then
 * builds the bar, the home tab and the background shop. The second waits for the cooking module
 * and adds its tabs once. After that events do the work: a tap reaches a page through the bar's
 * click event, and a page that closes sends the bar home. The handlers use the bar and the shop
 * through plain pointers, so teardown drops the subscriptions before either object.
 */
#include "GameModules/CoreGame/MainMenuTabs.h"

#include <string>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsPageUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShop.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShopUI.h"
#include "GameModules/CoreGame/Backgrounds/MenuBackgroundView.h"
#include "GameModules/CoreGame/Tabs/TabAnimationController.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/PopupQueue.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer::CoreGame {

using Backgrounds::BackgroundShop;
using Backgrounds::BackgroundShopSO;
using Backgrounds::BackgroundShopUI;
using Backgrounds::MenuBackgroundView;
using Tabs::Tab;
using Tabs::TabAnimationController;
using Tabs::TabInfo;
using Tabs::TabsPanelController;

namespace {

// Left-to-right places of the tabs this module adds; pages of their own may sit between.
constexpr int HomeOrder = 0;
// The shop's tab is added before the cooking ones, so these numbers, not the order of the calls,
// carry the places: home 0, market 10, kitchen 20, goals 25, backgrounds 30.
constexpr int MarketOrder = 10;
constexpr int KitchenOrder = 20;
constexpr int AchievementsOrder = 25;
constexpr int BackgroundsOrder = 30;

}  // namespace

MainMenuTabs::MainMenuTabs(Application& app) : _app(app) {}

MainMenuTabs::~MainMenuTabs() {
    OnDestroy();
}

void MainMenuTabs::Start() {
    TryStart();
}

// A null `_bar` means the first stage has not succeeded yet, so it is tried again each frame. Both
// checks run in one call, so the cooking tabs can follow in the same frame the bar appears.
void MainMenuTabs::Update(float /*deltaTime*/) {
    if (_bar == nullptr) {
        TryStart();
    }
    if (_bar != nullptr && !_cookingTabsAdded) {
        GameObject* object = GetScene().Find(std::string("Game/") + std::string(Cook::ObjectName));
        Cook* cook = object != nullptr ? object->GetComponent<Cook>() : nullptr;
        if (cook != nullptr && cook->IsStarted()) {
            AddCookingTabs(*cook);
        }
    }
}

// Returns before building anything until the controller has started and the menu has its canvas,
// so failed tries leave no half-made bar or spare canvases behind. Setting `_bar` is what ends the
// retries.
void MainMenuTabs::TryStart() {
    GameObject* holder = GetScene().Find(std::string("Game/") + std::string(GameController::ObjectName));
    _game = holder != nullptr ? holder->GetComponent<GameController>() : nullptr;
    if (_game == nullptr || !_game->IsStarted()) {
        return;
    }
    _menu = _game->UI().GetPage<UIMainMenu>();
    if (_menu == nullptr || _menu->canvas == nullptr) {
        return;
    }
    _barCanvas = &_app.UI().AddPortraitCanvas("Main Menu Tabs", BarOrder);
    SafeArea& safe = _barCanvas->AddChild<SafeArea>("Safe");
    _bar = std::make_unique<TabsPanelController>(safe);
    _bar->panelCanvas = _barCanvas;
    // A local copy lets the lambda capture the controller's pointer by value instead of `this`.
    // With no level object yet, the bar is told that 0 has been reached.
    GameController* game = _game;
    _bar->maxReached = [game] { return game->Level() != nullptr ? game->Level()->MaxReached() : 0; };
    // The main menu's widening tabs, with the default look.
    _tabAnimation = std::make_unique<TabAnimationController>(*_bar);
    _tabAnimation->animType = Tabs::TabAnimType::MainMenu;
    // Started while the bar is still empty, so the home tab and the later ones get their animation
    // values through the bar's tab-added event.
    _tabAnimation->Start();

    TabInfo home;
    home.name = std::string(HomeTabName);
    home.icon = "🏠";
    home.displayName = "Home";
    home.canvas = _menu->canvas;
    home.order = HomeOrder;
    _home = &_bar->AddTab(std::move(home));
    _bar->openByDefault = _home;

    AddShop();

    _subscriptions += _bar->OnClick.Subscribe([this](Tab& tab) {
        // The main menu plays its show animation whenever its tab is tapped.
        if (&tab == _home && _menu->isPageDisplayed) {
            // The flag makes the page-opened handler below ignore an event raised during this
            // call, which would otherwise show and refresh the bar in the middle of its own click.
            _inTabClick = true;
            _menu->ShowAnimation();
            _inTabClick = false;
        }
    });
    // The bar belongs to the main menu: it goes with the menu (a level, the first-level tutorial)
    // and comes back with it, on the home tab.
    _subscriptions += _game->OnLevelLoad.Subscribe([this] { _bar->Hide(); });
    _subscriptions += _game->UI().OnPageClosedEvent.Subscribe([this](UIPage& page, std::type_index) {
        if (&page == _menu) {
            _bar->Hide();
        }
    });
    _subscriptions += _game->UI().OnPageOpenedEvent.Subscribe([this](UIPage& page, std::type_index) {
        if (&page != _menu || _inTabClick) {
            return;
        }
        _bar->Show();
        // After a level entered from home only Show is needed; if another tab was the last one
        // opened, the bar is also switched back to home.
        if (_bar->LastOpened() != _home) {
            _bar->RefreshTabs(*_home);
        }
    });

    // A popup that comes on its own waits while the bar is away: a level, the kitchen or another
    // full-screen panel is up.
    PopupQueue::Hold(this, [this] { return _bar != nullptr && !_bar->IsShown(); });

    // Starting the bar selects the home tab, which switches the menu's canvas on. When the game
    // opens on a level instead (the first-level lesson), the menu stays off so it does not cover
    // the board; the bar selects home again when the menu opens.
    const bool menuShown = _menu->isPageDisplayed;
    _bar->Start();
    // `menuShown` was read before the bar started, so it tells whether the menu was up before home
    // was selected.
    if (!menuShown) {
        _menu->canvas->SetActive(false);
        _bar->Hide();
    }
}

// If the catalogue fails to load, `_shop` stays null and no shop tab is added. The rest of the bar
// still works, and its pages then get a picture without a chosen sprite.
void MainMenuTabs::AddShop() {
    _catalogue = std::make_unique<BackgroundShopSO>();
    std::string error;
    if (!_catalogue->Load(*Services().assets, error)) {
        Log::Error(error);
        return;
    }
    UIElement& page = AddTabPage("Background Shop Page");
    BackgroundShopUI& shopUI = page.AddChild<BackgroundShopUI>();
    shopUI.Stretch();
    _shop = std::make_unique<BackgroundShop>(*_catalogue, shopUI, nullptr);
    // The page was made while `_shop` was still null, so its picture could not register itself and
    // is added by hand. The unchecked cast relies on WearMenuBackground having put that picture at
    // index 0.
    _shop->background.push_back(static_cast<MenuBackgroundView*>(&page.Child(0)));

    // The menu's own picture sits right over its plain kitchen background.
    MenuBackgroundView& menuBackground = _menu->root->AddChild<MenuBackgroundView>("MenuBackground");
    menuBackground.Stretch();
    menuBackground.SetSiblingIndex(1);
    _shop->background.push_back(&menuBackground);
    // Both pictures must be in the list by now if the shop is to know them when it starts.
    _shop->Start();

    Tab& tab =
        AddPageTab(BackgroundsTabName, "🖼️", "Backgrounds", page, BackgroundsOrder, [this] { _shop->Show(); });
    // Closing the shop goes home; leaving its tab for another closes it quietly.
    GoHomeWhenHidden(shopUI.OnHide, tab);
    _subscriptions += tab.OnTabUnselected.Subscribe([&shopUI] { shopUI.Hide(); });
}

void MainMenuTabs::AddCookingTabs(Cook& cook) {
    // Set before the work, so the cooking tabs are added at most once; a part that is null at this
    // moment is skipped and not looked for again.
    _cookingTabsAdded = true;
    if (Market* market = cook.market()) {
        UIElement& page = AddTabPage("Market Page");
        Tab& tab = AddPageTab(MarketTabName, "🛒", "Market", page, MarketOrder, [market] { market->Show(); });
        GoHomeWhenHidden(market->UI().OnHide, tab);
        _subscriptions += tab.OnTabUnselected.Subscribe([market] {
            // The window may already be closed when its tab is left, for instance when closing it
            // is what sent the bar home, so it is hidden only if still visible.
            if (market->UI().IsVisible()) {
                market->Hide();
            }
        });
    }
    if (Kitchen* kitchen = cook.kitchen()) {
        UIElement& page = AddTabPage("Kitchen Page");
        // The kitchen fills the screen: the bar steps aside while it is open.
        Tab& tab = AddPageTab(KitchenTabName, "🍳", "Kitchen", page, KitchenOrder, [this, kitchen] {
            _bar->Hide();
            kitchen->Show();
        });
        _subscriptions += kitchen->UI().OnHide.Subscribe([this] { _bar->Show(); });
        GoHomeWhenHidden(kitchen->UI().OnHide, tab);
    }
    Achievements* achievements = cook.achievements();
    // Both the achievements and their page are needed. The page already exists, so it is moved
    // onto the tab's canvas rather than created there.
    if (achievements != nullptr && cook.achievementsPage() != nullptr) {
        UIElement& page = AddTabPage("Achievements Page");
        cook.achievementsPage()->MoveTo(page);
        // Opening the tab offers a reward that waits.
        Tab& tab = AddPageTab(AchievementsTabName, "🏅", "Goals", page, AchievementsOrder,
                              [achievements] { achievements->Refresh(); });
        _bar->actievements = &tab;
        achievements->tabBar = _bar.get();
    }
}

Tab& MainMenuTabs::AddPageTab(std::string_view name, std::string icon, std::string displayName, UIElement& page,
                              int order, std::function<void()> onOpen) {
    TabInfo info;
    info.name = std::string(name);
    info.icon = std::move(icon);
    info.displayName = std::move(displayName);
    info.canvas = page.GetCanvas();
    info.order = order;
    Tab& tab = _bar->AddTab(std::move(info));
    // The bar has one click event for its tabs, so each handler compares addresses and answers
    // only for its own. The captured reference needs the tab to stay at the same address for as
    // long as the subscription lives.
    _subscriptions += _bar->OnClick.Subscribe([&tab, onOpen = std::move(onOpen)](Tab& clicked) {
        if (&clicked == &tab) {
            onOpen();
        }
    });
    return tab;
}

void MainMenuTabs::GoHomeWhenHidden(Event<>& onHide, const Tab& tab) {
    UIElement* pageCanvas = tab.canvas;
    _subscriptions += onHide.Subscribe([this, pageCanvas] {
        // An active canvas means the player closed the page itself, so home opens. If the canvas
        // is already off, another tab has taken over and its choice is left alone.
        if (pageCanvas->IsActiveSelf()) {
            _bar->OpenDefault();
        }
    });
}

UIElement& MainMenuTabs::AddTabPage(std::string_view name) {
    Canvas& canvas = _app.UI().AddPortraitCanvas(std::string(name), TabPageOrder);
    WearMenuBackground(canvas);
    // The canvas starts switched off, so the new page does not cover the menu before its tab is
    // selected. Its order, 37, keeps it under the bar at 39.
    canvas.SetActive(false);
    return canvas;
}

MenuBackgroundView& MainMenuTabs::WearMenuBackground(UIElement& page) {
    MenuBackgroundView& picture = page.AddChild<MenuBackgroundView>("Background");
    picture.Stretch();
    // Index 0 puts the picture behind the page's other children, even on a page that was filled
    // earlier.
    picture.SetSiblingIndex(0);
    // With a shop present, the picture takes the current choice at once and joins the list for
    // later ones. The shop keeps a pointer to it, so the page has to outlive the shop's use of
    // that list.
    if (_shop != nullptr) {
        if (const auto* selected = _shop->Selected()) {
            picture.SetSprite(selected->sprite);
        }
        _shop->background.push_back(&picture);
    }
    return picture;
}

MainMenuTabs* MainMenuTabs::Find(Application& app) {
    GameObject* object = app.World().Find("Game/" + std::string(ObjectName));
    return object != nullptr ? object->GetComponent<MainMenuTabs>() : nullptr;
}

Tabs::Tab& MainMenuTabs::AddPageTab(Application& app, Tabs::TabsPanelController& bar, Tabs::TabInfo info,
                                    Event<>& pageHidden, SubscriptionBag& links) {
    // Read before `info` is moved into the bar below; the background and the closing handler both
    // need it.
    UIElement* canvas = info.canvas;
    MainMenuTabs* tabs = Find(app);
    if (tabs != nullptr && tabs->Shop() != nullptr && canvas != nullptr) {
        tabs->WearMenuBackground(*canvas);
    }
    Tabs::Tab& tab = bar.AddTab(std::move(info));
    Tabs::TabsPanelController* owner = &bar;
    links += pageHidden.Subscribe([owner, canvas] {
        // `links` belongs to the caller and may outlast the bar, so `owner` is only compared with
        // the current instance before it is used.
        if (canvas != nullptr && canvas->IsActiveSelf() && Tabs::TabsPanelController::instance == owner) {
            owner->OpenDefault();
        }
    });
    return tab;
}

// The order matters: the popup hold and the event handlers read `_bar` and `_shop`, so they go
// first, and the animation controller holds a reference to the bar, so it goes before the bar. The
// destructor calls this as well.
void MainMenuTabs::OnDestroy() {
    PopupQueue::Release(this);
    _subscriptions.Clear();
    _shop.reset();
    _tabAnimation.reset();
    _bar.reset();
}

}  // namespace simmer::CoreGame
