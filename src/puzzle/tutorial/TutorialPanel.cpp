/*
 * Builds the card, its two texts and the skip button once in the constructor; afterwards only
 * SetTexts changes what is shown. It replaces both strings and starts one grow tween per label,
 * whose handles are kept so that the next change or the destructor can stop them.
 */
#include "puzzle/tutorial/TutorialPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
constexpr float CardWidth = 920.0f;
constexpr float CardHeight = 290.0f;
}  // namespace

TutorialPanel::TutorialPanel(std::string name) : UIElement(std::move(name)) {
    SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    SetPivot({0.5f, 0.0f});
    // The extra 130 units make room for the skip button under the card: a gap of 24 plus its
    // height of 100 takes 124.
    SetSizeDelta({CardWidth, CardHeight + 130.0f});

    _card = &AddChild<Image>("TutorialCard");
    _card->style = UITheme::CardStyle(UITheme::PanelRadius);
    _card->Place({0.5f, 0.0f}, {CardWidth, CardHeight});

    _title = &_card->AddChild<Label>("TutorialTitle", std::string(), FontFace::Title, 88.0f, UITheme::Cocoa);
    // Centred pivots, so the grow-in scales each text about its middle.
    _title->Place({0.5f, 0.0f}, {CardWidth - 60.0f, 120.0f}, {0.0f, 96.0f});
    _title->SetAlignment(TextAlign::Center);
    _title->SetWordWrap(false);
    _title->SetBestFit(true, 48.0f);
    _title->SetPivot({0.5f, 0.5f});

    _message = &_card->AddChild<Label>("TutorialMessage", std::string(), FontFace::Body, 44.0f, UITheme::CocoaSoft);
    _message->Place({0.5f, 0.0f}, {CardWidth - 80.0f, 110.0f}, {0.0f, 210.0f});
    _message->SetAlignment(TextAlign::Center);
    _message->SetBestFit(true, 32.0f);
    _message->SetPivot({0.5f, 0.5f});

    _skip = &AddChild<Button>("TutorialSkipButton", SkipCaption, ButtonLook::Secondary);
    _skip->Place({1.0f, 0.0f}, {230.0f, 100.0f}, {-10.0f, CardHeight + 24.0f});
    _skip->Caption().SetFontSize(44.0f);
    _skipClick = _skip->onClick.Subscribe([this] { onSkip.Raise(); });
}

TutorialPanel::~TutorialPanel() {
    // The tween setters hold raw pointers to the labels, so they must not run once the panel is
    // gone.
    _titleGrow.Stop();
    _messageGrow.Stop();
}

// Without a tween engine the label goes straight to full size and the returned handle is empty.
// Otherwise it is shrunk at once, before the first tick, and BackOut carries it slightly past full
// size before it settles at 1.
TweenHandle TutorialPanel::Grow(Label& label) {
    TweenEngine* tweens = Tweens();
    if (tweens == nullptr) {
        label.SetLocalScale(1.0f);
        return {};
    }
    label.SetLocalScale(TextGrowFrom);
    Label* target = &label;
    TweenHandle h = tweens->Float(TextGrowFrom, 1.0f, TextGrowSeconds, [target](float s) { target->SetLocalScale(s); });
    h.SetEase(Ease::BackOut);
    return h;
}

void TutorialPanel::SetTexts(std::string_view title, std::string_view message) {
    _title->SetText(std::string(title));
    _message->SetText(std::string(message));
    _message->SetActive(!message.empty());
    // An earlier grow may still be running; left alone, it would write the same label's scale as
    // the new one.
    _titleGrow.Stop();
    _messageGrow.Stop();
    _titleGrow = Grow(*_title);
    _messageGrow = Grow(*_message);
}

}  // namespace simmer
