/*
 * Lays out the offline message once, in the constructor: icon, title and wrapped text, each placed
 * from the card's top edge. The rest of its behaviour comes from PopupUI.
 */
#include "MobileTools/InternetCheck/NoConnectionUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

NoConnectionUI::NoConnectionUI() : PopupUI(ObjectName, {860.0f, 700.0f}, false) {
    Stretch();
    Image& card = Card();
    auto& icon = card.AddChild<Image>("NoConnectionIcon");
    icon.emoji = "📡";
    icon.raycastTarget = false;
    icon.Place({0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 70.0f});
    auto& title =
        card.AddChild<Label>("NoConnectionTitle", "No connection", FontFace::Title, UITheme::TitleSize, UITheme::Cocoa);
    title.raycastTarget = false;
    title.Place({0.5f, 0.0f}, {780.0f, 120.0f}, {0.0f, 240.0f});
    auto& text = card.AddChild<Label>("NoConnectionText",
                                      "Please check your internet connection. The kitchen opens again as soon as "
                                      "you are back online.",
                                      FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    text.raycastTarget = false;
    text.SetWordWrap(true);
    text.Place({0.5f, 0.0f}, {720.0f, 220.0f}, {0.0f, 390.0f});
    // Hidden from the start, because InternetConnection takes its first look only after a wait and
    // the popup must not cover the game before then.
    SetActive(false);
}

}  // namespace simmer
