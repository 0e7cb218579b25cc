/*
 * Copies one set of animation values into a bar's widening tabs, first those present at Start,
 * then each new one through the tab-added event.
 */
#include "GameModules/CoreGame/Tabs/TabAnimationController.h"

#include "GameModules/CoreGame/Tabs/Tab.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"

namespace simmer::CoreGame::Tabs {

void TabAnimationController::Start() {
    for (Tab* tab : controller.ChildTabs()) {
        Apply(tab->UI());
    }
    _added = controller.OnTabAdded.Subscribe([this](Tab& tab) { Apply(tab.UI()); });
}

void TabAnimationController::Apply(TabUI& tab) const {
    // The cast also gives null for a tab without an animation.
    if (auto* mainMenu = dynamic_cast<MainMenuTabAnim*>(tab.Anim())) {
        mainMenu->Init(anim);
    }
}

}  // namespace simmer::CoreGame::Tabs
