#pragma once
// The in-process event hub: `OnUIButtonClick` is raised on every click of a button that carries a
// UIButtonEvent. Here every button of the UI root carries one, so any press counts (the ad
// policy's "kept interacting" check listens).
#include "utilities/Event.h"

namespace simmer {

class UIRoot;

class EventManager {
public:
    static EventManager& instance();

    Event<> OnUIButtonClick;
};

class UIButtonEvent {
public:
    // Raises EventManager's OnUIButtonClick on each button click under `ui` while the returned
    // subscription lives.
    static Subscription Attach(UIRoot& ui);
};

}  // namespace simmer
