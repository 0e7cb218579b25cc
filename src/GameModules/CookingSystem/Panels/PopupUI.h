#pragma once
// A popup of the cooking screens: the toolkit's popup (dimmed backdrop, card scaling in, optional
// round close button) with the panel events. The close button hides it.
#include <string>

#include "platform/ui/Popup.h"

namespace simmer {

class PopupUI : public Popup {
public:
    explicit PopupUI(std::string name, Vec2 cardSize, bool closeButton = true);

    Event<> OnShow;
    Event<> OnHide;

    void Show() { Open(); }
    void Hide() { Close(); }
    bool IsVisible() const { return IsOpen(); }

private:
    SubscriptionBag _links;
};

}  // namespace simmer
