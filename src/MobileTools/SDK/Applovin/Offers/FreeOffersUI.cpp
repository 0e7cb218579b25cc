/*
 * Builds the offers page once in Initialise, then keeps it current by polling the timed offers in
 * FixedUpdate and by listening for currency changes. A click goes to the offer, which hands its
 * grant back to Fly; Fly sends icons to the matching counter and adds the amount in the cloud's
 * callback. The timed offers grant during the click itself, while the coins-for-an-ad offer
 * answers later through the advertisement manager. The counters and the cloud must exist before
 * any grant can fly.
 */
#include "MobileTools/SDK/Applovin/Offers/FreeOffersUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/UIController.h"

namespace simmer {

namespace {
// Any currency other than Coins gets the money picture; Fly chooses its target counter by the same
// split.
const char* PictureOf(CurrencyType type) {
    return type == CurrencyType::Coins ? "🪙" : "💵";
}
}  // namespace

FreeOffersUI::FreeOffersUI(AdsManager* ads, std::string offerPlacement)
    : UIPage("FreeOffersUI"), _ads(ads), _placement(std::move(offerPlacement)) {}

FreeOffersUI::~FreeOffersUI() = default;

// Builds the part the three cards share and returns the card, to which the caller adds its own
// button. The icon and labels are not raycast targets, so they do not take presses.
Image& FreeOffersUI::BuildCard(const std::string& name, const char* picture, const std::string& title,
                               std::int32_t amount, float y) {
    auto& card = root->AddChild<Image>(name);
    card.style = UITheme::CardStyle();
    card.Place({0.5f, 0.0f}, {940.0f, 330.0f}, {0.0f, y});
    auto& icon = card.AddChild<Image>(name + "Icon");
    icon.emoji = picture;
    icon.raycastTarget = false;
    icon.Place({0.0f, 0.5f}, {170.0f, 170.0f}, {40.0f, 0.0f});
    auto& caption = card.AddChild<Label>(name + "Title", title, FontFace::Title, UITheme::BodySize, UITheme::Cocoa);
    caption.SetAlignment(TextAlign::Left);
    caption.raycastTarget = false;
    caption.Place({0.0f, 0.0f}, {400.0f, 80.0f}, {240.0f, 50.0f});
    auto& amountLabel = card.AddChild<Label>(name + "Amount", fmt::format("x{}", amount), FontFace::Title,
                                             UITheme::ButtonTextSize, UITheme::Cocoa);
    amountLabel.SetAlignment(TextAlign::Left);
    amountLabel.raycastTarget = false;
    amountLabel.Place({0.0f, 1.0f}, {300.0f, 90.0f}, {240.0f, -60.0f});
    return card;
}

// The result holds plain pointers to elements owned by the page tree, so it can be returned and
// stored by value. The offer is referenced, not copied, and must live as long as the card.
FreeOffersUI::TimedCard FreeOffersUI::BuildTimedCard(const std::string& name, TimedOffer& offer, float y) {
    TimedCard c;
    c.offer = &offer;
    const std::string title = offer.Currency() == CurrencyType::Money ? "Free money" : "Free coins";
    c.card = &BuildCard(name, PictureOf(offer.Currency()), title, offer.Amount(), y);
    c.button = &c.card->AddChild<Button>(name + "Button", "", ButtonLook::Primary);
    c.button->Place({1.0f, 0.5f}, {300.0f, 140.0f}, {-40.0f, 0.0f});
    c.adBadge = &c.button->AddChild<Image>(name + "AdBadge");
    c.adBadge->emoji = "📺";
    c.adBadge->raycastTarget = false;
    c.adBadge->Place({0.5f, 0.5f}, {90.0f, 90.0f});
    c.timer = &c.button->AddChild<Label>(name + "Timer", "", FontFace::Title, UITheme::BodySize, Color::White());
    c.timer->raycastTarget = false;
    // Badge and timer share the button's centre; they do not collide because the badge is shown
    // only while the offer is available, and the timer text is empty then.
    c.timer->Place({0.5f, 0.5f}, {MinTimerWidth, 90.0f});
    // Captures the button and offer pointers rather than the local c, which is gone by the time of
    // a click. _ads is read at click time, so a manager given later through SetAds is used. The
    // grant runs inside Click, so capturing this needs no lifetime check here.
    _subscriptions += c.button->onClick.Subscribe([this, offerPtr = &offer, button = c.button] {
        offerPtr->Click(_ads, _placement,
                        [this, button](CurrencyType type, std::int32_t amount) { Fly(type, amount, *button); });
    });
    return c;
}

void FreeOffersUI::Initialise() {
    // The offers are bound to their records first: an unbound offer has no start time and would
    // look available in the refresh at the end.
    freeCash.Initialise();
    freeMoney.Initialise();

    auto& background = root->AddChild<Image>("FreeOffersBackground", UITheme::Cream);
    background.Stretch();

    auto& title =
        root->AddChild<Label>("FreeOffersTitle", "Free offers", FontFace::Title, UITheme::TitleSize, UITheme::Cocoa);
    title.raycastTarget = false;
    title.Place({0.5f, 0.0f}, {900.0f, 120.0f}, {0.0f, 220.0f});

    _coinsCounter = &root->AddChild<Label>("FreeOffersCoins", "", FontFace::Title, UITheme::BodySize, UITheme::Cocoa);
    _coinsCounter->Place({1.0f, 0.0f}, {260.0f, 80.0f}, {-320.0f, 90.0f});
    _moneyCounter = &root->AddChild<Label>("FreeOffersMoney", "", FontFace::Title, UITheme::BodySize, UITheme::Cocoa);
    _moneyCounter->Place({1.0f, 0.0f}, {260.0f, 80.0f}, {-40.0f, 90.0f});

    // Cards are 330 high and placed 370 apart (420, 790, 1160), which leaves a gap of 40.
    _cash = BuildTimedCard("FreeCashOffer", freeCash, 420.0f);
    _money = BuildTimedCard("FreeMoneyOffer", freeMoney, 790.0f);

    auto& adsCard = BuildCard("MoneyForAdsOffer", PictureOf(CurrencyType::Coins), "Coins for an ad",
                              moneyForAds.coinsAmount, 1160.0f);
    auto& adsButton = adsCard.AddChild<Button>("MoneyForAdsOfferButton", "Watch", ButtonLook::Secondary);
    adsButton.Place({1.0f, 0.5f}, {300.0f, 140.0f}, {-40.0f, 0.0f});
    _subscriptions += adsButton.onClick.Subscribe([this, button = &adsButton] {
        // The answer comes in a later frame, when the page may be gone; the weak pointer is
        // checked before Fly touches any member.
        moneyForAds.Click(_ads,
                          [this, button, alive = std::weak_ptr<int>(_alive)](CurrencyType type, std::int32_t amount) {
                              if (alive.lock()) {
                                  Fly(type, amount, *button);
                              }
                          });
    });

    auto& close = root->AddChild<Button>("FreeOffersCloseButton", "✖️", ButtonLook::Danger);
    close.Place({0.0f, 0.0f}, {140.0f, 140.0f}, {40.0f, 70.0f});
    _subscriptions += close.onClick.Subscribe([this] { Controller().Hide<FreeOffersUI>(); });

    _cloud = &root->AddChild<FloatingCloud>("FreeOffersCloud");
    _cloud->Stretch();
    // A currency that the controller does not have comes back null and is not registered with the
    // cloud.
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Money}) {
        if (const Currency* currency = CurrenciesController::GetCurrency(type)) {
            _cloud->RegisterCurrency(*currency);
        }
    }
    // Both counters are rewritten whichever currency is reported, so the callback can ignore its
    // arguments.
    _subscriptions +=
        CurrenciesController::SubscribeGlobalCallback([this](const Currency&, std::int32_t) { RefreshCounters(); });
    RefreshCounters();
    RefreshTimedCard(_cash);
    RefreshTimedCard(_money);
}

// Brings counters and timers up to date on opening, before ReportOpened.
void FreeOffersUI::ShowAnimation() {
    RefreshCounters();
    RefreshTimedCard(_cash);
    RefreshTimedCard(_money);
    ReportOpened();
}

// Polling makes the countdown run and re-enables the button once the time is over, with no event
// from the offer. The third card has no timer and needs no refresh.
void FreeOffersUI::FixedUpdate(float /*deltaTime*/) {
    RefreshTimedCard(_cash);
    RefreshTimedCard(_money);
}

void FreeOffersUI::RefreshTimedCard(TimedCard& card) {
    // The card has no offer until Initialise has built it.
    if (card.offer == nullptr) {
        return;
    }
    const bool available = card.offer->IsAvailable();
    card.button->SetInteractable(available);
    card.adBadge->SetActive(available);
    const std::string text = card.offer->TimerText();
    // The text changes at most once a second, so most steps can skip setting it.
    if (card.timer->Text() != text) {
        card.timer->SetText(text);
    }
    if (!available) {
        // The button follows the text width with a lower bound: a 250 wide text gives max(250,
        // 270) + 5 = 275 for the label and 285 for the button, a 300 wide one 305 and 315. While
        // the offer is available the widths stay as they were.
        const float width = std::max(card.timer->PreferredSize(2000.0f).x, MinTimerWidth) + 5.0f;
        card.timer->SetWidth(width);
        card.button->SetWidth(width + 10.0f);
    }
}

void FreeOffersUI::RefreshCounters() {
    // One check covers both counters, since Initialise creates them together.
    if (_coinsCounter == nullptr) {
        return;
    }
    _coinsCounter->SetText(fmt::format("🪙 {}", CurrenciesController::Get(CurrencyType::Coins)));
    _moneyCounter->SetText(fmt::format("💵 {}", CurrenciesController::Get(CurrencyType::Money)));
}

void FreeOffersUI::Fly(CurrencyType currency, std::int32_t amount, const UIElement& from) {
    const UIElement& target = currency == CurrencyType::Coins ? *_coinsCounter : *_moneyCounter;
    // The balance changes only in the callback, not at the click. It captures the currency and
    // amount by value, so it does not need the page or the button.
    _cloud->Spawn(CurrencyTypeName(currency), FlyingIcons, FloatingCloud::CanvasCenterOf(from), target,
                  [currency, amount] { CurrenciesController::Add(currency, amount); });
}

}  // namespace simmer
