/*
 * Runs the shop for one power-up at a time: Show stores the settings, fills in the card and pops
 * it up, and Purchase or WatchAd then act on those settings through the controller and its bridge.
 * Initialise must supply the controller before anything can be bought. The _opened flag pairs the
 * popup notices, so the bridge hears one opening and one closing per visit. The widgets of both
 * layouts are built once, and NormalMode and TutorialMode choose which of them are active.
 */
#include "puzzle/powerups/PUUIPurchasePanel.h"

#include <fmt/format.h>

#include "platform/ui/UITheme.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/powerups/PuController.h"

namespace simmer {

namespace {

// The bridge's picture wins when its hook is set and returns something; otherwise money gets the
// banknote and every other currency the coin. The view is copied into a string, so the result does
// not depend on the hook's storage.
std::string CurrencyEmoji(const PowerUpsBridge* bridge, std::int32_t currency) {
    if (bridge != nullptr && bridge->currencyIcon) {
        const std::string_view icon = bridge->currencyIcon(currency);
        if (!icon.empty()) {
            return std::string(icon);
        }
    }
    return currency == PUCurrency::Money ? "💵" : "🪙";
}

}  // namespace

PUUIPurchasePanel::PUUIPurchasePanel(std::string name) : UIElement(std::move(name)) {
    Stretch();
    _backdrop = &AddChild<Image>("Backdrop", UITheme::Backdrop);
    _backdrop->Stretch();
    _backdrop->raycastTarget = true;  // the dimmed screen keeps taps off the board

    _panel = &AddChild<Image>("Panel", UITheme::Card);
    _panel->style = UITheme::CardStyle(48.0f);
    _panel->Place({0.5f, 0.5f}, {880.0f, 1060.0f});
    // Stops presses on bare parts of the card from falling through to the full-screen close button
    // behind it.
    _panel->raycastTarget = true;

    _title = &_panel->AddChild<Label>("Title", NormalTitle, FontFace::Title, 72.0f, UITheme::Cocoa);
    _title->Place({0.5f, 0.0f}, {760.0f, 110.0f}, {0.0f, 60.0f});
    _title->SetWordWrap(false);
    _title->SetBestFit(true, 48.0f);

    Image& halo = _panel->AddChild<Image>("PreviewHalo", Color::Hex(0xFBE3C0));
    halo.Place({0.5f, 0.0f}, {300.0f, 300.0f}, {0.0f, 200.0f});
    // Half of the 300-unit side, which turns the square into a circle.
    halo.style.cornerRadius = 150.0f;
    _preview = &halo.AddChild<Image>("Preview");
    _preview->Place({0.5f, 0.5f}, {200.0f, 200.0f});
    _amountText = &halo.AddChild<Label>("Amount", "x1", FontFace::Title, 64.0f, UITheme::Cocoa);
    _amountText->Place({1.0f, 1.0f}, {150.0f, 90.0f}, {-10.0f, -10.0f});
    _amountText->SetWordWrap(false);

    _descriptionText = &_panel->AddChild<Label>("Description", "", FontFace::Body, 40.0f, UITheme::Cocoa);
    _descriptionText->Place({0.5f, 0.0f}, {740.0f, 150.0f}, {0.0f, 530.0f});

    _purchase = &_panel->AddChild<Button>("PurchaseButton", "", ButtonLook::Primary);
    _purchase->Place({0.5f, 0.0f}, {560.0f, 140.0f}, {0.0f, 720.0f});
    _priceText = &_purchase->Caption();
    _currencyIcon = &_purchase->AddChild<Image>("CurrencyIcon");
    _currencyIcon->Place({0.0f, 0.5f}, {80.0f, 80.0f}, {150.0f, -4.0f});

    _ads = &_panel->AddChild<Button>("AdsButton", "Free refill: watch an ad", ButtonLook::Secondary);
    _ads->Place({0.5f, 0.0f}, {560.0f, 130.0f}, {0.0f, 880.0f});

    // Shares its area of the card with the two smaller buttons, so the modes never show it
    // together with them.
    _purchaseBig = &_panel->AddChild<Button>("PurchaseButtonBig", "", ButtonLook::Primary);
    _purchaseBig->Place({0.5f, 0.0f}, {660.0f, 180.0f}, {0.0f, 760.0f});
    _priceTextBig = &_purchaseBig->Caption();
    _priceTextBig->SetFontSize(64.0f);
    _currencyIconBig = &_purchaseBig->AddChild<Image>("CurrencyIcon");
    _currencyIconBig->Place({0.0f, 0.5f}, {100.0f, 100.0f}, {170.0f, -4.0f});

    _smallClose = &_panel->AddChild<Button>("SmallCloseButton", "X", ButtonLook::Danger);
    _smallClose->Place({1.0f, 0.0f}, {100.0f, 100.0f}, {30.0f, -30.0f});
    _smallClose->style.cornerRadius = 50.0f;
    // Tapping the dimmed screen around the card closes it too.
    _bigClose = &AddChild<Button>("BigCloseButton", "", ButtonLook::Plain);
    _bigClose->Stretch();
    _bigClose->pressScale = 1.0f;
    // The backdrop is child 0 and the card comes later, so index 1 puts this button above the
    // dimming but below the card, whose own buttons keep their presses.
    _bigClose->SetSiblingIndex(1);

    _currencyPanel = &AddChild<Image>("CurrencyPanel", UITheme::Card);
    _currencyPanel->style = UITheme::CardStyle(44.0f);
    _currencyPanel->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    _currencyPanel->SetPivot({1.0f, 0.0f});
    _currencyPanel->SetSizeDelta({300.0f, 96.0f});
    _currencyPanel->SetAnchoredPosition({-24.0f, 24.0f});
    // Has to stay the first child of the currency panel, since RefreshCurrency looks it up with
    // Child(0).
    Image& coin = _currencyPanel->AddChild<Image>("Icon");
    coin.emoji = "🪙";
    coin.Place({0.0f, 0.5f}, {72.0f, 72.0f}, {16.0f, 0.0f});
    _currencyAmount = &_currencyPanel->AddChild<Label>("Amount", "0", FontFace::Title, 46.0f, UITheme::Cocoa);
    _currencyAmount->Stretch(96.0f, 0.0f, 20.0f, 0.0f);
    _currencyAmount->SetWordWrap(false);

    // The big buy button is left out here: TutorialMode subscribes it and NormalMode drops that
    // subscription again.
    _clicks += _smallClose->onClick.Subscribe([this] { ClosePurchasePUPanel(); });
    _clicks += _bigClose->onClick.Subscribe([this] { ClosePurchasePUPanel(); });
    _clicks += _purchase->onClick.Subscribe([this] { Purchase(); });
    _clicks += _ads->onClick.Subscribe([this] { WatchAd(); });

    // No controller is set yet, so this leaves the ad button hidden; Show checks it again on
    // opening.
    NormalMode();
    SetActive(false);
}

PUUIPurchasePanel::~PUUIPurchasePanel() {
    // The controller may be gone by now; its owner closes the panel first (PowerUpsModule).
    _scale.Stop();
}

void PUUIPurchasePanel::Initialise(PuController& controller) {
    _controller = &controller;
}

void PUUIPurchasePanel::PlayButtonSound() const {
    if (_controller != nullptr) {
        _controller->bridge.PlaySound(ButtonSound, 1.0f, 1.0f);
    }
}

// Called from Show, so the balance is the one read at opening. Without a controller or settings
// there is no currency to ask about, and the old texts stay.
void PUUIPurchasePanel::RefreshCurrency() {
    if (_controller == nullptr || _settings == nullptr) {
        return;
    }
    _currencyAmount->SetText(std::to_string(_controller->bridge.CurrencyAmount(_settings->currencyType)));
    const std::string icon = CurrencyEmoji(&_controller->bridge, _settings->currencyType);
    _currencyPanel->Child(0).SetName("Icon");
    if (auto* coin = dynamic_cast<Image*>(&_currencyPanel->Child(0))) {
        coin->emoji = icon;
    }
    _currencyIcon->emoji = icon;
    _currencyIconBig->emoji = icon;
}

// Evaluated when the shop opens and when normal mode is entered; an ad that finishes loading in
// between does not bring the button up by itself.
void PUUIPurchasePanel::RefreshAdButton() {
    _ads->SetActive(!_tutorial && _controller != nullptr && _controller->bridge.IsRewardedLoaded());
}

void PUUIPurchasePanel::Show(const PUSettings& settings) {
    // Only the address is kept, so the settings must outlive their use by the panel. It is set
    // before RefreshCurrency, which returns early without it.
    _settings = &settings;
    RefreshCurrency();
    SetActive(true);
    SetAsLastSibling();
    _preview->emoji = settings.icon;
    _descriptionText->SetText(settings.description);
    // The price sits right of the currency picture.
    _priceText->SetText(fmt::format("     {}", settings.price));
    _priceTextBig->SetText(fmt::format("     {}", settings.price));
    _amountText->SetText(fmt::format(fmt::runtime("x{0}"), settings.purchaseAmount));
    // Calling Show while the card is already open swaps its contents without sending a second
    // opening notice.
    if (!_opened && _controller != nullptr) {
        _controller->bridge.PopupStateChanged(true);
    }
    _opened = true;
    RefreshAdButton();

    TweenEngine* tweens = Tweens();
    _scale.Stop();
    if (tweens != nullptr) {
        const std::weak_ptr<const char> alive = AliveToken();
        // Set at once, so the card is not seen at full size before the first tween step. The
        // BackOut ease then carries it slightly past 1 before it settles.
        _panel->SetLocalScale(0.7f);
        _scale = tweens
                     ->Float(0.7f, 1.0f, AnimationSeconds,
                             [this, alive](float s) {
                                 if (!alive.expired()) {
                                     _panel->SetLocalScale(s);
                                 }
                             })
                     .SetEase(Ease::BackOut);
    }
}

// Several paths end here, including both close buttons, a purchase, the end of an ad and the
// module's shutdown. The _opened check makes repeated calls do nothing, so the closing notice is
// sent once.
void PUUIPurchasePanel::ClosePurchasePUPanel() {
    if (!_opened) {
        return;
    }
    _scale.Stop();
    // Stopping the tween midway would leave the card at a partial size such as 0.85, and a later
    // Show without a tween engine would not correct it.
    _panel->SetLocalScale(1.0f);
    SetActive(false);
    _opened = false;
    if (_controller != nullptr) {
        _controller->bridge.PopupStateChanged(false);
    }
}

void PUUIPurchasePanel::Purchase() {
    // The controller decides whether the purchase goes through; the panel closes only when it
    // returns true. Without a controller the press has no effect at all.
    if (_settings != nullptr && _controller != nullptr && _controller->PurchasePowerUp(_settings->type)) {
        PlayButtonSound();
        ClosePurchasePUPanel();
    } else if (_controller != nullptr) {
        // Too few coins: the press is refused and makes no sound; the price stays in view.
        _controller->bridge.RefusePress();
    }
}

void PUUIPurchasePanel::WatchAd() {
    if (_settings == nullptr || _controller == nullptr) {
        return;
    }
    // Copied to locals because the ad ends later, when the panel may be gone or showing another
    // power-up.
    const PUType type = _settings->type;
    const int amount = _settings->purchaseAmount;
    PuController* controller = _controller;
    const std::weak_ptr<const char> alive = AliveToken();
    controller->bridge.ShowRewarded([this, alive, controller, type, amount](bool watched) {
        // The card closes whether or not the ad was watched. With no ad hook the bridge answers
        // false straight away, so the card closes and nothing is granted.
        if (!alive.expired()) {
            ClosePurchasePUPanel();
        }
        // The refill does not need the panel, so it still arrives if the panel was destroyed
        // meanwhile. The captured controller is compared with the current instance before it is
        // used.
        if (watched && PuController::instance == controller) {
            controller->AddPowerUp(type, amount);
        }
    });
}

void PUUIPurchasePanel::NormalMode() {
    // Must be cleared before RefreshAdButton, which keeps the ad button hidden while the flag is
    // set.
    _tutorial = false;
    _smallClose->SetActive(true);
    _bigClose->SetActive(true);
    _currencyPanel->SetActive(true);
    _title->SetText(NormalTitle);
    RefreshAdButton();
    _purchase->SetActive(true);
    _purchaseBig->SetActive(false);
    _bigClick.Reset();
}

void PUUIPurchasePanel::TutorialMode() {
    // Besides marking the mode, the flag keeps the ad button hidden when a later Show refreshes
    // it.
    _tutorial = true;
    _smallClose->SetActive(false);
    _bigClose->SetActive(false);
    _currencyPanel->SetActive(false);
    _ads->SetActive(false);
    _purchase->SetActive(false);
    _title->SetText(TutorialTitle);
    _purchaseBig->SetActive(true);
    // With the close and ad buttons off, a successful purchase is the only way to close the card
    // from its own buttons.
    _bigClick = _purchaseBig->onClick.Subscribe([this] { Purchase(); });
}

}  // namespace simmer
