#pragma once
// The help button of a cooking screen. It makes its pages popup once, on the screen's canvas above
// everything else there, and keeps it hidden on page 0; every press opens it on its current page.
#include <string>
#include <vector>

#include "GameModules/CookingSystem/CookHelp/HelpPages.h"
#include "platform/ui/UIElement.h"

namespace simmer {

class Button;

class HelpUI : public UIElement {
public:
    static constexpr float ButtonSize = 110.0f;

    HelpUI(std::string name, std::vector<HelpPage> content);

    Button* button = nullptr;
    // Null until the first press.
    HelpPages* Pages() const { return _pages; }

    void ShowHelp();

private:
    std::vector<HelpPage> _content;
    HelpPages* _pages = nullptr;
    Subscription _press;

    void CreatePages();
};

namespace CookHelp {
// The help of the kitchen screen, in its safe area next to the way out.
HelpUI& AddKitchenHelp(UIElement& kitchenSafeArea);
// The help of the market, on its card.
HelpUI& AddMarketHelp(UIElement& marketCard);
}  // namespace CookHelp

}  // namespace simmer
