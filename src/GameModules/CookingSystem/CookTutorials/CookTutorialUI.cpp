/*
 * Builds one hint overlay in a single constructor: a full-size backdrop, a card at one of three
 * places and, on the card, a fox, a message and a button. The Look decides both the layout and how
 * taps behave. A tap on the inner button comes out again through OnClick, so listeners need only
 * the overlay and not its parts.
 */
#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
constexpr float CardWidth = 940.0f;
constexpr float MessageHeight = 230.0f;
constexpr float ButtonHeight = 140.0f;
constexpr float FoxSize = 190.0f;
constexpr float MessageSize = 46.0f;
}  // namespace

CookTutorialUI::CookTutorialUI(std::string name, const Look& look) : CanvasGroupUI(std::move(name)) {
    Stretch();
    dimm = &AddChild<Image>("Dimm", UITheme::Backdrop);
    dimm->Stretch();
    // Backdrop and card take taps under the same flag: a dimmed overlay blocks the screen below, a
    // plain one has no active backdrop at all.
    dimm->raycastTarget = look.dimmed;
    dimm->SetActive(look.dimmed);

    const bool withButton = !look.buttonText.empty();
    // The card grows only when a button needs room: 230 + 40 = 270 without one, 270 + 140 + 40 =
    // 450 with one.
    const float height = MessageHeight + 40.0f + (withButton ? ButtonHeight + 40.0f : 0.0f);
    card = &AddChild<Image>("Card");
    card->style = UITheme::CardStyle();
    card->style.borderWidth = 4.0f;
    card->style.borderColor = UITheme::Carrot;
    // A plain hint must not swallow the taps it asks for.
    card->raycastTarget = look.dimmed;
    switch (look.place) {
        case Place::Top:
            card->Place({0.5f, 0.0f}, {CardWidth, height}, {0.0f, 190.0f});
            break;
        case Place::Middle:
            card->Place({0.5f, 0.5f}, {CardWidth, height}, {0.0f, 0.0f});
            break;
        case Place::Bottom:
            card->Place({0.5f, 1.0f}, {CardWidth, height}, {0.0f, -260.0f});
            break;
    }

    // The kitchen's fox speaks every hint, peeking over the card's top-left corner.
    Image& fox = card->AddChild<Image>("Fox");
    fox.emoji = "🦊";
    fox.Place({0.0f, 0.0f}, {FoxSize, FoxSize}, {20.0f, -60.0f});

    message = &card->AddChild<Label>("Message", look.message, FontFace::BodyBold, MessageSize, UITheme::Cocoa);
    // The text starts right of the fox at 190 + 30 = 220 and is 940 - 190 - 70 = 680 wide, which
    // leaves 40 free on the right.
    message->Place({0.0f, 0.0f}, {CardWidth - FoxSize - 70.0f, MessageHeight}, {FoxSize + 30.0f, 20.0f});
    message->SetAlignment(TextAlign::Left, TextVAlign::Middle);
    message->SetBestFit(true, UITheme::SmallSize);

    // The button is made even for a hint without one, then switched off, so the pointer is set for
    // every overlay.
    button = &ScreenWidgets::AddButton(*card, "Button", withButton ? look.buttonText : std::string("OK"),
                                       ButtonLook::Primary, {0.5f, 1.0f}, {600.0f, ButtonHeight}, {0.0f, -34.0f});
    button->SetActive(withButton);
    _tap = button->onClick.Subscribe([this] { OnClick.Raise(); });
    // Hints start hidden; the tutorial shows them one at a time.
    Hide();
}

}  // namespace simmer
