#pragma once
// The in-level screen's tutorial panel: a card with the step's title and message and, beside it,
// the skip button. Texts grow in from 0.6 of their size whenever they change.
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class Label;

class TutorialPanel final : public UIElement {
public:
    static constexpr float TextGrowFrom = 0.6f;
    static constexpr float TextGrowSeconds = 0.3f;
    static constexpr const char* SkipCaption = "Skip";

    explicit TutorialPanel(std::string name = "TutorialPanel");
    ~TutorialPanel() override;

    // Sets both texts (an empty message hides its line) and lets each grow to full size.
    void SetTexts(std::string_view title, std::string_view message);

    Label& Title() const { return *_title; }
    Label& Message() const { return *_message; }
    Button& SkipButton() const { return *_skip; }
    // Raised by the skip button.
    Event<> onSkip;

private:
    Image* _card = nullptr;
    Label* _title = nullptr;
    Label* _message = nullptr;
    Button* _skip = nullptr;
    TweenHandle _titleGrow;
    TweenHandle _messageGrow;
    Subscription _skipClick;

    TweenHandle Grow(Label& label);
};

}  // namespace simmer
