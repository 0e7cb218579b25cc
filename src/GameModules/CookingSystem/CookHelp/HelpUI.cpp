/*
 * Puts a round help button on a screen and delays building its popup until the first press. The
 * page texts are held in _content until then, and later presses reuse the same popup. The two
 * CookHelp functions supply the texts and the button's place for the kitchen and the market.
 */
#include "GameModules/CookingSystem/CookHelp/HelpUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

HelpUI::HelpUI(std::string name, std::vector<HelpPage> content)
    : UIElement(std::move(name)), _content(std::move(content)) {
    SetSize({ButtonSize, ButtonSize});
    button = &ScreenWidgets::AddIconButton(*this, "HelpButton", "❓", {0.5f, 0.5f}, ButtonSize, {0.0f, 0.0f});
    _press = button->onClick.Subscribe([this] { ShowHelp(); });
}

void HelpUI::CreatePages() {
    // The popup must cover the whole screen, so it goes on the canvas rather than under the small
    // button; it is made once and drawn above the screen it explains.
    UIElement* host = GetCanvas();
    // An element that isn't on a canvas yet has no better host, so the popup then becomes a child
    // of the button element itself.
    if (host == nullptr) {
        host = this;
    }
    // The popup belongs to its host's tree and _pages merely points at it. Its name comes from
    // this element's, for example "KitchenHelpPages".
    _pages = &host->AddChild<HelpPages>(Name() + "Pages", _content);
    _pages->ResetPages();
    _pages->Hide();
}

void HelpUI::ShowHelp() {
    if (_pages == nullptr) {
        CreatePages();
    }
    // The page is chosen before the popup opens, because a reset leaves every page hidden and
    // showing the popup alone would give an empty card.
    _pages->ShowCurrent();
    _pages->Show();
}

namespace CookHelp {

// The emoji, title and text of each entry fill one HelpPage in that order, and the order of the
// entries is the reading order.
HelpUI& AddKitchenHelp(UIElement& kitchenSafeArea) {
    std::vector<HelpPage> pages{
        {"🧊", "The fridge", "Everything you own waits in the fridge. Tap an ingredient to put it on the table."},
        {"📖", "Recipes",
         "When the table holds exactly what a recipe needs, the start button lights up. Tap an ingredient on "
         "the table to put it back."},
        {"🔥", "The oven",
         "Cooking takes real time, even while the game is closed. Watch an ad to halve it, or pay money to "
         "finish at once."},
        {"🍽️", "The meal", "Collect the meal for a few power-ups, trophies and battle-pass experience."},
    };
    HelpUI& help = kitchenSafeArea.AddChild<HelpUI>("KitchenHelp", std::move(pages));
    help.Place({0.0f, 0.0f}, {HelpUI::ButtonSize, HelpUI::ButtonSize}, {164.0f, 29.0f});
    return help;
}

HelpUI& AddMarketHelp(UIElement& marketCard) {
    std::vector<HelpPage> pages{
        {"🛒", "Fill the basket", "Tap goods to put one unit each into your basket. Tap the basket to take one out."},
        {"💵", "Pay with money", "The basket shows the total. Buy it all at once: it goes straight into your fridge."},
        {"🗂️", "Tabs", "The tabs sort the goods: proteins, veggies and everything else."},
    };
    HelpUI& help = marketCard.AddChild<HelpUI>("MarketHelp", std::move(pages));
    // Anchored to the card's top right corner, so the negative x offset moves the button inwards.
    help.Place({1.0f, 0.0f}, {HelpUI::ButtonSize, HelpUI::ButtonSize}, {-60.0f, 40.0f});
    // Under the card's dimming layers, which come after the title.
    help.SetSiblingIndex(1);
    return help;
}

}  // namespace CookHelp

}  // namespace simmer
