/*
 * Builds one shop item as a card-like button with picture, labels, selection frame and a cover for
 * the disabled state. Set fills it from an entry and can be called again, so one widget can serve
 * many ingredients in turn. A tap runs Tapped, which starts the animation and then raises OnClick
 * with the item itself, so listeners can read Data and Position.
 */
#include "GameModules/CookingSystem/CookMarkets/MarketIngredientUI.h"

#include "platform/ui/UITheme.h"

namespace simmer {

MarketIngredientUI::MarketIngredientUI() : UIElement(NamePrefix) {
    SetSizeDelta(Size);
    clickButton = &AddChild<Button>("Click", std::string(), ButtonLook::Card);
    clickButton->Stretch();
    clickButton->style = UITheme::CardStyle(34.0f);
    clickButton->style.bottomEdge = 8.0f;
    clickButton->style.edgeColor = UITheme::CardBorder;
    selectMarker = &clickButton->AddChild<Image>("Selected", Color(0, 0, 0, 0));
    selectMarker->Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    selectMarker->style.cornerRadius = 34.0f;
    selectMarker->style.borderWidth = 6.0f;
    selectMarker->style.borderColor = UITheme::Carrot;
    icon = &clickButton->AddChild<Image>("Icon");
    icon->Place({0.5f, 0.0f}, {130.0f, 130.0f}, {0.0f, 20.0f});
    nameTxt = &clickButton->AddChild<Label>("Name", std::string(), FontFace::Body, 32.0f, UITheme::Cocoa);
    nameTxt->Place({0.5f, 0.0f}, {210.0f, 46.0f}, {0.0f, 152.0f});
    nameTxt->SetWordWrap(false);
    nameTxt->SetBestFit(true, 30.0f);
    amountTxt = &clickButton->AddChild<Label>("Amount", std::string(), FontFace::Title, 32.0f, UITheme::CocoaSoft);
    amountTxt->Place({1.0f, 0.0f}, {80.0f, 46.0f}, {-10.0f, 8.0f});
    amountTxt->SetAlignment(TextAlign::Right, TextVAlign::Top);
    amountTxt->SetWordWrap(false);
    Image& pill = clickButton->AddChild<Image>("PricePill");
    pill.style.color = Color::Hex(0xE3F3FB);
    pill.style.cornerRadius = 26.0f;
    pill.Place({0.5f, 1.0f}, {170.0f, 60.0f}, {0.0f, -22.0f});
    Image& money = pill.AddChild<Image>("Money");
    money.emoji = "💵";
    money.Place({0.0f, 0.5f}, {48.0f, 48.0f}, {10.0f, 0.0f});
    priceTxt = &pill.AddChild<Label>("Price", std::string(), FontFace::Title, 36.0f, UITheme::Cocoa);
    priceTxt->Stretch(60.0f, 0.0f, 10.0f, 0.0f);
    priceTxt->SetWordWrap(false);
    // Added last so that it covers the picture and labels when shown.
    disable = &clickButton->AddChild<Image>("Disable", Color(1.0f, 0.99f, 0.97f, 0.65f));
    disable->Stretch();
    disable->style.cornerRadius = 34.0f;
    _tap = clickButton->onClick.Subscribe([this] { Tapped(); });
    Unselect();
    Enable();
}

// The tween callbacks capture this, so both must stop before the item goes away.
MarketIngredientUI::~MarketIngredientUI() {
    _bounce.Stop();
    _iconTween.Stop();
}

// With a null ingredient the data is stored, but name, picture and texts keep their previous
// values.
void MarketIngredientUI::Set(const IngredientData& entry) {
    _data = entry;
    if (entry.ingredientSO == nullptr) {
        return;
    }
    SetName(std::string(NamePrefix) + entry.ingredientSO->saveId);
    nameTxt->SetText(entry.ingredientSO->naming);
    icon->emoji = entry.ingredientSO->icon;
    SetAmount(entry.amount);
    priceTxt->SetText(std::to_string(entry.TotalPrice()));
}

void MarketIngredientUI::SetAmount(int amount) {
    amountTxt->SetText("x" + std::to_string(amount));
}

void MarketIngredientUI::Enable() {
    disable->SetActive(false);
    clickButton->SetInteractable(true);
}

void MarketIngredientUI::Disable() {
    disable->SetActive(true);
    clickButton->SetInteractable(false);
}

void MarketIngredientUI::Select() {
    _selected = true;
    selectMarker->SetActive(true);
}

void MarketIngredientUI::Unselect() {
    _selected = false;
    selectMarker->SetActive(false);
}

// OnClick is raised even when ClickAnimation declines to start, so fast taps each count.
void MarketIngredientUI::Tapped() {
    ClickAnimation();
    OnClick.Raise(*this);
}

void MarketIngredientUI::ClickAnimation() {
    TweenEngine* tweens = Tweens();
    if (!clickAnimation || !_readyForAnimation || tweens == nullptr) {
        return;
    }
    _readyForAnimation = false;
    SetLocalScale(1.0f);
    _bounce = tweens->Float(1.0f, 0.7f, 0.1f, [this](float s) { SetLocalScale(s); });
    _bounce.SetLoops(2, true).OnComplete([this] { _readyForAnimation = true; });
    icon->SetActive(false);
    // The card is ready again after about 0.2 seconds, before the icon sequence ends, so a second
    // tap can find the earlier sequence pending; without the stop both would drive the icon.
    _iconTween.Stop();
    _iconTween = tweens->DelayedCall(0.35f, [this, tweens] {
        icon->SetActive(true);
        icon->SetLocalScale(0.0f);
        // _iconTween is reassigned at each step, so it refers to the current one and a single Stop
        // ends the sequence.
        _iconTween = tweens->Float(0.0f, 1.3f, 0.1f, [this](float s) { icon->SetLocalScale(s); });
        _iconTween.OnComplete([this, tweens] {
            _iconTween = tweens->Float(1.3f, 1.0f, 0.1f, [this](float s) { icon->SetLocalScale(s); });
        });
    });
}

}  // namespace simmer
