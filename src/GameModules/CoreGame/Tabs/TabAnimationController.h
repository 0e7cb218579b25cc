#pragma once
// Hands one set of selection-animation values to every tab of a bar: each tab that widens and
// lifts (MainMenuTabAnim) gets `anim`, the ones already there when started and every one added
// later. Tabs with another kind of animation, or none, keep theirs.
#include "GameModules/CoreGame/Tabs/MainMenuTabAnim.h"
#include "utilities/Event.h"

namespace simmer::CoreGame::Tabs {

class TabsPanelController;

enum class TabAnimType { MainMenu = 0, CharacterTabs = 1 };

class TabAnimationController {
public:
    explicit TabAnimationController(TabsPanelController& controller) : controller(controller) {}
    TabAnimationController(const TabAnimationController&) = delete;
    TabAnimationController& operator=(const TabAnimationController&) = delete;

    // Gives `anim` to the bar's tabs now and to each tab the bar adds from then on.
    void Start();
    bool IsMainMenu() const { return animType == TabAnimType::MainMenu; }

    TabsPanelController& controller;
    // Recorded for the scene; the values go to every widening tab whatever it says.
    TabAnimType animType = TabAnimType::MainMenu;
    MainMenuTabAnimData anim;

private:
    Subscription _added;

    void Apply(TabUI& tab) const;
};

}  // namespace simmer::CoreGame::Tabs
