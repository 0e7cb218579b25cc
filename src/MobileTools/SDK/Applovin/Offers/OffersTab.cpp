#include "MobileTools/SDK/Applovin/Offers/OffersTab.h"

#include <string>

#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/Tab.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "MobileTools/SDK/Applovin/Offers/FreeOffersUI.h"
#include "platform/ui/Canvas.h"
#include "shell/flow/UIController.h"

namespace simmer {

using CoreGame::Tabs::TabInfo;
using CoreGame::Tabs::TabsPanelController;

OffersTab::OffersTab(UIController& pages, FreeOffersUI& page) : _pages(pages), _page(page) {}

OffersTab::~OffersTab() {
    OnDestroy();
}

void OffersTab::Update(float /*deltaTime*/) {
    TabsPanelController* bar = TabsPanelController::instance;
    if (_tab != nullptr || bar == nullptr || !bar->IsStarted() || _page.canvas == nullptr) {
        return;
    }
    TabInfo info;
    info.name = std::string(TabName);
    info.icon = std::string(Icon);
    info.displayName = std::string(DisplayName);
    info.canvas = _page.canvas;
    info.order = Order;
    _tab = &bar->AddTab(std::move(info));
    // Up with the other tab pages, over the menu's level label and side buttons.
    _page.canvas->SetSortOrder(CoreGame::MainMenuTabs::TabPageOrder);
    // The bar turns the page's canvas on and off; the page system still has to know it is shown.
    _subscriptions += bar->OnClick.Subscribe([this](CoreGame::Tabs::Tab& clicked) {
        if (&clicked == _tab) {
            _pages.ShowPage(_page);
        }
    });
    _subscriptions += _tab->OnTabUnselected.Subscribe([this] {
        if (_page.isPageDisplayed) {
            _pages.HidePage(_page, {});
        }
    });
    _subscriptions += _pages.OnPageClosedEvent.Subscribe([this, bar](UIPage& page, std::type_index) {
        if (&page == &_page && TabsPanelController::instance == bar && bar->LastOpened() == _tab) {
            bar->OpenDefault();
        }
    });
}

void OffersTab::OnDestroy() {
    _subscriptions.Clear();
    _tab = nullptr;
}

}  // namespace simmer
