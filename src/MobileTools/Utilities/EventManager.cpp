/*
 * Passes each button click of a UI root on, without its element, to one shared hub created at
 * first use.
 */
#include "MobileTools/Utilities/EventManager.h"

#include "platform/ui/UIRoot.h"

namespace simmer {

EventManager& EventManager::instance() {
    static EventManager manager;
    return manager;
}

Subscription UIButtonEvent::Attach(UIRoot& ui) {
    return ui.onButtonClick.Subscribe([](UIElement&) { EventManager::instance().OnUIButtonClick.Raise(); });
}

}  // namespace simmer
