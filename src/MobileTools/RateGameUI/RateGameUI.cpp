/*
 * Builds the rating popup's two panels once, in the constructor, and then only switches which of
 * them is active. Star taps take two steps: the button raises its star's own OnClick, and that
 * reaches StarClicked only through links made when the popup is shown and dropped when it is
 * hidden. Work that must wait, opening the store or hiding after feedback, runs as routines owned
 * by the popup.
 */
#include "MobileTools/RateGameUI/RateGameUI.h"

#include <fmt/format.h>

#include "MobileTools/Utilities/Keys.h"
#include "platform/core/Services.h"
#include "platform/services/DeviceServices.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "utilities/Routine.h"

namespace simmer {

namespace {
// Works byte by byte, keeping letters, digits and - _ . ~ and writing the rest as % and two hex
// digits: "a b&c" becomes "a%20b%26c". A character of several UTF-8 bytes becomes several such
// groups.
std::string PercentEncode(const std::string& text) {
    std::string out;
    // Unsigned, so bytes from 0x80 up format as two hex digits and not as a negative number.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}
}  // namespace

RateGameUI::RateGameUI(std::string storeLink, std::string feedbackEmail)
    : PopupUI("RateGameUI", {900.0f, 820.0f}, true),
      googleStoreLink(std::move(storeLink)),
      email(std::move(feedbackEmail)) {
    if (HasServices()) {
        _routines.SetRunner(Services().routines);
    }
    Image& card = Card();
    _ratePanel = &card.AddChild<UIElement>("RatePanel");
    _ratePanel->Stretch();
    auto& title = _ratePanel->AddChild<Label>("RateTitle", "Enjoying Simmer?", FontFace::Title, UITheme::TitleSize,
                                              UITheme::Cocoa);
    title.raycastTarget = false;
    title.Place({0.5f, 0.0f}, {800.0f, 120.0f}, {0.0f, 110.0f});
    auto& body = _ratePanel->AddChild<Label>("RateText", "Tap a star to rate us", FontFace::Body, UITheme::BodySize,
                                             UITheme::CocoaSoft);
    body.raycastTarget = false;
    body.Place({0.5f, 0.0f}, {800.0f, 80.0f}, {0.0f, 220.0f});
    for (int i = 0; i < StarCount; ++i) {
        auto star = std::make_unique<RateButtonUI>();
        star->id = i;
        star->button = &_ratePanel->AddChild<Button>(fmt::format("RateStar{}", i), "", ButtonLook::Plain);
        // Centres the row on the middle star: i = 0 gives x = -310, i = 2 gives 0 and i = 4 gives
        // 310. The step of 155 leaves 15 between buttons 140 wide.
        star->button->Place({0.5f, 0.0f}, {140.0f, 140.0f}, {(static_cast<float>(i) - 2.0f) * 155.0f, 390.0f});
        star->icon = &star->button->AddChild<Image>(fmt::format("RateStar{}Icon", i));
        star->icon->emoji = InactiveStar;
        star->icon->raycastTarget = false;
        star->icon->Place({0.5f, 0.5f}, {120.0f, 120.0f});
        // The unique_ptr is moved into `stars` below, but the object stays at its heap address, so
        // the captured pointer remains valid for as long as `stars` holds the star.
        RateButtonUI* raw = star.get();
        _links += star->button->onClick.Subscribe([raw] { raw->OnClick.Raise(*raw); });
        stars.push_back(std::move(star));
    }
    auto& feedback = _ratePanel->AddChild<Button>("RateFeedbackButton", "Send feedback", ButtonLook::Secondary);
    feedback.Place({0.5f, 1.0f}, {560.0f, 140.0f}, {0.0f, -110.0f});
    _links += feedback.onClick.Subscribe([this] { Feedback(); });

    _feedbackPanel = &card.AddChild<UIElement>("FeedbackPanel");
    _feedbackPanel->Stretch();
    // Matches the state OnShown restores: stars first, feedback on request.
    _feedbackPanel->SetActive(false);
    auto& feedbackTitle = _feedbackPanel->AddChild<Label>("FeedbackTitle", "Tell us more", FontFace::Title,
                                                          UITheme::TitleSize, UITheme::Cocoa);
    feedbackTitle.raycastTarget = false;
    feedbackTitle.Place({0.5f, 0.0f}, {800.0f, 120.0f}, {0.0f, 110.0f});
    _input = &_feedbackPanel->AddChild<InputField>("RateFeedbackInput", "Your thoughts");
    _input->Place({0.5f, 0.0f}, {780.0f, 240.0f}, {0.0f, 330.0f});
    auto& send = _feedbackPanel->AddChild<Button>("RateFeedbackSend", "Send", ButtonLook::Primary);
    send.Place({0.5f, 1.0f}, {340.0f, 140.0f}, {-190.0f, -110.0f});
    auto& hide = _feedbackPanel->AddChild<Button>("RateFeedbackHide", "Later", ButtonLook::Secondary);
    hide.Place({0.5f, 1.0f}, {340.0f, 140.0f}, {190.0f, -110.0f});
    _links += send.onClick.Subscribe([this] {
        // Without a URL opener no mail is opened, yet the popup still closes through HideLater.
        if (HasServices() && Services().urlOpener != nullptr) {
            Services().urlOpener->OpenURL(MailLink(email, _input->Text()));
        }
        _routines.Start(HideLater());
    });
    _links += hide.onClick.Subscribe([this] { Hide(); });

    // These two links pair up: OnShown connects the stars and OnHide disconnects them.
    _links += OnShow.Subscribe([this] { OnShown(); });
    _links += OnHide.Subscribe([this] { _starLinks.Clear(); });
}

// The waiting routines use this object after their delay, so they are stopped before its members
// go.
RateGameUI::~RateGameUI() {
    _routines.StopAll();
}

std::string RateGameUI::MailLink(const std::string& to, const std::string& text) {
    return "mailto:" + to + "?subject=" + PercentEncode(FeedbackSubject) + "&body=" + PercentEncode(text);
}

void RateGameUI::OnShown() {
    _ratePanel->SetActive(true);
    _feedbackPanel->SetActive(false);
    // Cleared before subscribing, so that two shows without a hide between them don't make one tap
    // count twice.
    _starLinks.Clear();
    for (auto& star : stars) {
        _starLinks += star->OnClick.Subscribe([this](RateButtonUI& s) { StarClicked(s); });
    }
}

void RateGameUI::Feedback() {
    _ratePanel->SetActive(false);
    _feedbackPanel->SetActive(true);
}

void RateGameUI::StarClicked(RateButtonUI& star) {
    for (auto& s : stars) {
        // Ids start at 0, so a tap on the third star, id 2, lights 0, 1 and 2 and turns 3 and 4
        // off.
        s->icon->emoji = s->id <= star.id ? ActiveStar : InactiveStar;
    }
    // The mark is set before the popup hides and the store opens, so RateGame, which reads it on
    // each completed level, stops asking even if the store page never opens.
    Keys::Rate();
    if (HasServices() && Services().prefs != nullptr) {
        Services().prefs->FlushInBackground();
    }
    Hide();
    _routines.Start(OpenStoreLater());
}

Routine RateGameUI::OpenStoreLater() {
    co_await WaitSeconds{StoreDelaySeconds};
    // Checked after the wait, when the link is about to be used; with an empty link or no opener
    // the routine simply ends.
    if (!googleStoreLink.empty() && HasServices() && Services().urlOpener != nullptr) {
        Services().urlOpener->OpenURL(googleStoreLink);
    }
}

Routine RateGameUI::HideLater() {
    co_await WaitSeconds{FeedbackHideSeconds};
    Hide();
}

}  // namespace simmer
