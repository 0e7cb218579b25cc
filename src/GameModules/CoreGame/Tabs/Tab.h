#pragma once
// One entry of a tab bar: its button and the page it turns on while selected.
#include "utilities/Event.h"

namespace simmer {
class UIElement;
}

namespace simmer::CoreGame::Tabs {

class TabUI;

class Tab {
public:
    // Subscribes to the button and starts unselected. `canvas` may be null.
    Tab(TabUI& ui, UIElement* canvas);
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;

    TabUI& UI() const { return _ui; }
    UIElement* canvas = nullptr;

    Event<> OnTabSelected;
    Event<> OnTabUnselected;
    Event<Tab&> OnClick;

    void Select();
    void Unselect();
    void Click() { OnClick.Raise(*this); }
    // Stops routing the button's taps (a tab subscribes once, when created).
    void OnDisable() { _click.Reset(); }

private:
    TabUI& _ui;
    Subscription _click;
};

}  // namespace simmer::CoreGame::Tabs
