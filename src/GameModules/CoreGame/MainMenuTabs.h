#pragma once
// Puts the tab bar under the main menu once the game controller has started: the home tab (the
// main menu itself), the background shop, and the market and kitchen once cooking has started.
// Other pages add their own tabs through TabsPanelController::instance.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {
class Application;
class Canvas;
class Cook;
class GameController;
class UIMainMenu;
class UIElement;
}  // namespace simmer

namespace simmer::CoreGame {

namespace Tabs {
class Tab;
class TabAnimationController;
class TabsPanelController;
struct TabInfo;
}  // namespace Tabs
namespace Backgrounds {
class BackgroundShop;
class BackgroundShopSO;
class BackgroundShopUI;
class MenuBackgroundView;
}  // namespace Backgrounds

class MainMenuTabs : public Component {
public:
    static constexpr std::string_view ObjectName = "Main Menu Tabs";
    static constexpr std::string_view HomeTabName = "HomeTab";
    static constexpr std::string_view MarketTabName = "MarketTab";
    static constexpr std::string_view KitchenTabName = "KitchenTab";
    static constexpr std::string_view BackgroundsTabName = "BackgroundsTab";
    static constexpr std::string_view AchievementsTabName = "AchievementsTab";
    // The bar draws over the pages and the level label, under the kitchen and every pop-up.
    static constexpr int BarOrder = 39;
    static constexpr int TabPageOrder = 37;

    explicit MainMenuTabs(Application& app);
    ~MainMenuTabs() override;

    Tabs::TabsPanelController* Bar() const { return _bar.get(); }
    Tabs::TabAnimationController* TabAnimation() const { return _tabAnimation.get(); }
    Backgrounds::BackgroundShop* Shop() const { return _shop.get(); }
    Tabs::Tab* HomeTab() const { return _home; }
    bool IsStarted() const { return _bar != nullptr; }
    // Puts the menu's chosen background under everything on `page`, following the shop's choice
    // from then on; returns the picture.
    Backgrounds::MenuBackgroundView& WearMenuBackground(UIElement& page);
    // The scene's tab-bar component, or null before the game modules have made it.
    static MainMenuTabs* Find(Application& app);
    // A module's page as a tab of `bar`: its canvas wears the menu's chosen background, and the
    // page closing (`pageHidden`) while its canvas shows goes back to the home tab.
    static Tabs::Tab& AddPageTab(Application& app, Tabs::TabsPanelController& bar, Tabs::TabInfo info,
                                 Event<>& pageHidden, SubscriptionBag& links);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameController* _game = nullptr;
    UIMainMenu* _menu = nullptr;
    std::unique_ptr<Tabs::TabsPanelController> _bar;
    std::unique_ptr<Tabs::TabAnimationController> _tabAnimation;
    std::unique_ptr<Backgrounds::BackgroundShopSO> _catalogue;
    std::unique_ptr<Backgrounds::BackgroundShop> _shop;
    Canvas* _barCanvas = nullptr;
    Tabs::Tab* _home = nullptr;
    bool _cookingTabsAdded = false;
    bool _inTabClick = false;
    SubscriptionBag _subscriptions;

    void TryStart();
    void AddCookingTabs(Cook& cook);
    void AddShop();
    // A canvas for a tab's page with the chosen background over all of it.
    UIElement& AddTabPage(std::string_view name);
    // A tab for `page` in the bar; `onOpen` runs when the player taps it.
    Tabs::Tab& AddPageTab(std::string_view name, std::string icon, std::string displayName, UIElement& page, int order,
                          std::function<void()> onOpen);
    // When the tab's page window closes while its page is still the one shown, the bar goes home.
    void GoHomeWhenHidden(Event<>& onHide, const Tabs::Tab& tab);
};

}  // namespace simmer::CoreGame
