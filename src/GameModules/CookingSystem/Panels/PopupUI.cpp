/*
 * Forwards the base popup's opened and closed events to OnShow and OnHide, and builds the heading
 * and sheet that a card can carry. The forwarding is set up in the constructor, so a popup closed
 * through the base reports it just as one closed through Hide does.
 */
#include "GameModules/CookingSystem/Panels/PopupUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

PopupUI::PopupUI(std::string name, Vec2 cardSize, bool closeButton) : Popup(std::move(name), cardSize, closeButton) {
    _links += onOpened.Subscribe([this] { OnShow.Raise(); });
    _links += onClosed.Subscribe([this] { OnHide.Raise(); });
}

void PopupUI::AddHeading(const std::string& prefix, const std::string& emoji, const std::string& title) {
    Image& card = Card();
    auto& icon = card.AddChild<Image>(prefix + "Icon");
    icon.emoji = emoji;
    icon.raycastTarget = false;
    icon.Place({0.5f, 0.0f}, {130.0f, 130.0f}, {0.0f, 50.0f});
    auto& label = card.AddChild<Label>(prefix + "Title", title, FontFace::Title, UITheme::TitleSize, UITheme::Cocoa);
    label.raycastTarget = false;
    label.Place({0.5f, 0.0f}, {780.0f, 110.0f}, {0.0f, 190.0f});
}

Image& PopupUI::AddSheet(const std::string& name) {
    Image& sheet = Card().AddChild<Image>(name);
    sheet.style.color = UITheme::Cream;
    sheet.style.cornerRadius = 30.0f;
    sheet.style.borderWidth = 2.0f;
    sheet.style.borderColor = UITheme::CardBorder;
    // The top inset of 330 clears the heading, whose title ends at 190 + 110 = 300.
    sheet.Stretch(50.0f, 330.0f, 50.0f, 60.0f);
    return sheet;
}

}  // namespace simmer
