/*
 * Builds the licence popup's card in one pass from the top down: icon, title, text, then two
 * buttons anchored to the bottom edge. Nothing here reacts to a press; the two buttons are kept as
 * pointers and handed out through the accessors for other code to use.
 */
#include "MobileTools/EulaPrivacy/EulaUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

EulaUI::EulaUI() : PopupUI("EulaUI", {900.0f, 980.0f}, false) {
    Image& card = Card();
    auto& icon = card.AddChild<Image>("EulaIcon");
    icon.emoji = "📜";
    icon.raycastTarget = false;
    icon.Place({0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 70.0f});
    auto& title =
        card.AddChild<Label>("EulaTitle", "Before you play", FontFace::Title, UITheme::TitleSize, UITheme::Cocoa);
    title.raycastTarget = false;
    title.Place({0.5f, 0.0f}, {820.0f, 120.0f}, {0.0f, 240.0f});
    auto& text = card.AddChild<Label>("EulaText",
                                      "Please read and accept our licence agreement and privacy policy to "
                                      "start cooking.",
                                      FontFace::Body, UITheme::BodySize, UITheme::Cocoa);
    text.raycastTarget = false;
    text.SetWordWrap(true);
    text.Place({0.5f, 0.0f}, {760.0f, 200.0f}, {0.0f, 380.0f});
    _link = &card.AddChild<Button>("EulaLinkButton", "Read the terms", ButtonLook::Secondary);
    _link->Place({0.5f, 1.0f}, {600.0f, 140.0f}, {0.0f, -280.0f});
    _accept = &card.AddChild<Button>("EulaAcceptButton", "Accept", ButtonLook::Primary);
    // Both buttons share one anchor and are 140 high; their offsets, -280 and -110, lie 170 apart,
    // which leaves 30 units between them.
    _accept->Place({0.5f, 1.0f}, {600.0f, 140.0f}, {0.0f, -110.0f});
}

}  // namespace simmer
