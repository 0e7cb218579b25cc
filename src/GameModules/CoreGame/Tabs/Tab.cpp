/*
 * Switches a tab's page and its button's look together. The canvas changes before the event is
 * raised, so listeners already see the page's new state.
 */
#include "GameModules/CoreGame/Tabs/Tab.h"

#include "GameModules/CoreGame/Tabs/TabUI.h"

namespace simmer::CoreGame::Tabs {

Tab::Tab(TabUI& ui, UIElement* pageCanvas) : canvas(pageCanvas), _ui(ui) {
    _click = _ui.OnClick.Subscribe([this] { Click(); });
    Unselect();
}

void Tab::Select() {
    if (canvas != nullptr) {
        canvas->SetActive(true);
    }
    _ui.SelectedAnim();
    OnTabSelected.Raise();
}

void Tab::Unselect() {
    if (canvas != nullptr) {
        canvas->SetActive(false);
    }
    _ui.UnSelectedAnim();
    OnTabUnselected.Raise();
}

}  // namespace simmer::CoreGame::Tabs
