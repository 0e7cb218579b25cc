#pragma once
// The rating popup: a row of stars and a feedback route. A star click lights the stars up to it,
// marks the game rated for good, hides the popup and a second later opens the store page (any
// star count goes there). Feedback swaps the stars for a text field whose send button opens a
// mail to the feedback address.
#include <string>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "utilities/Routine.h"

namespace simmer {

class Image;
class InputField;

struct RateButtonUI {
    Button* button = nullptr;
    Image* icon = nullptr;
    int id = 0;
    Event<RateButtonUI&> OnClick;
};

class RateGameUI final : public PopupUI {
public:
    static constexpr const char* FeedbackSubject = "Tavrin Feedback";
    static constexpr const char* ActiveStar = "⭐";
    static constexpr const char* InactiveStar = "☆";
    static constexpr float StoreDelaySeconds = 1.0f;
    static constexpr float FeedbackHideSeconds = 0.4f;
    static constexpr int StarCount = 5;

    RateGameUI(std::string googleStoreLink, std::string email);
    ~RateGameUI() override;

    std::string googleStoreLink;
    std::string email;
    std::vector<std::unique_ptr<RateButtonUI>> stars;

    // Shows the feedback panel instead of the rate panel.
    void Feedback();
    void StarClicked(RateButtonUI& star);
    // "mailto:" + email + "?subject=" + subject + "&body=" + text, subject and text percent-encoded
    // so typed text can never add fields to the mail.
    static std::string MailLink(const std::string& email, const std::string& text);

    UIElement& RatePanel() { return *_ratePanel; }
    UIElement& FeedbackPanel() { return *_feedbackPanel; }
    InputField& FeedbackInput() { return *_input; }

private:
    void OnShown();
    Routine OpenStoreLater();
    Routine HideLater();

    UIElement* _ratePanel = nullptr;
    UIElement* _feedbackPanel = nullptr;
    InputField* _input = nullptr;
    SubscriptionBag _starLinks;
    SubscriptionBag _links;
    RoutineOwner _routines;
};

}  // namespace simmer
