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

    // The card's heading: a picture and a title under it, named `prefix` + "Icon" / "Title".
    void AddHeading(const std::string& prefix, const std::string& emoji, const std::string& title);
    // A cream sheet filling the card below the heading, named `name`.
    Image& AddSheet(const std::string& name);

    void Show() { Open(); }
    void Hide() { Close(); }
    bool IsVisible() const { return IsOpen(); }

private:
    SubscriptionBag _links;
};

}  // namespace simmer
