#pragma once
// The help popup of a cooking screen: a few pages turned with next and back (clamped to the first
// and last page) and one dot per page. The back button shows past the first page, next before the
// last, and the last page has its own button that closes the help. Hiding goes back to page 0.
#include <string>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Button;
class HelpIndicatorUI;

struct HelpPage {
    std::string picture;  // emoji
    std::string title;
    std::string text;
};

class HelpPages : public PopupUI {
public:
    static constexpr const char* NextText = "Next";
    static constexpr const char* BackText = "Back";
    static constexpr const char* LastPageText = "Got it!";

    HelpPages(std::string name, const std::vector<HelpPage>& content);

    std::vector<UIElement*> pages;
    std::vector<HelpIndicatorUI*> indicators;
    Button* nextButton = nullptr;
    Button* backButton = nullptr;
    Button* lastPageButton = nullptr;

    // Page 0, every indicator passive, every page hidden.
    void ResetPages();
    // Shows the current page, lights its indicator and sets the buttons.
    void ShowCurrent();
    void Next();
    void Back();
    int Current() const { return _current; }
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    int _current = 0;
    SubscriptionBag _links;

    void MoveTo(int index);
};

}  // namespace simmer
