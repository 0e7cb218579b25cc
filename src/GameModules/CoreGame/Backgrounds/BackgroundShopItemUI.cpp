/*
 * Builds the card's whole tree once in the constructor; Bind then fills in texts and switches
 * parts on or off, so a card can be rebound after each purchase or choice without being rebuilt. A
 * button click is raised again as OnClick with the card itself, from which the listener reads
 * Data. Bind has to run before Data is called, because the entry pointer starts null.
 */
#include "GameModules/CoreGame/Backgrounds/BackgroundShopItemUI.h"

#include "GameModules/CoreGame/Backgrounds/MenuBackgroundView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer::CoreGame::Backgrounds {

namespace {
constexpr float Radius = 30.0f;
constexpr float NameHeight = 64.0f;
}  // namespace

BackgroundShopItemUI::BackgroundShopItemUI(std::string name) : UIElement(std::move(name)) {
    clickButton = &AddChild<Button>("Button", "", ButtonLook::Card);
    clickButton->Stretch();
    clickButton->style = UITheme::CardStyle(Radius + 8.0f);

    icon = &clickButton->AddChild<MenuBackgroundView>("Picture", 70.0f);
    // The bottom inset of 14 + 64 = 78 leaves a strip under the picture for the name.
    icon->Stretch(14.0f, 14.0f, 14.0f, 14.0f + NameHeight);
    icon->cornerRadius = Radius;
    // The view makes itself a raycast target in its constructor; here it lies over the button that
    // has to get the click.
    icon->raycastTarget = false;

    nameLabel = &clickButton->AddChild<Label>("Name", "", FontFace::Title, 34.0f, UITheme::Cocoa);
    nameLabel->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    nameLabel->SetPivot({0.5f, 1.0f});
    nameLabel->SetSizeDelta({-24.0f, NameHeight});
    nameLabel->SetAnchoredPosition({0.0f, -8.0f});
    nameLabel->SetWordWrap(false);
    nameLabel->SetBestFit(true, 30.0f);

    lockObject = &clickButton->AddChild<Image>("Lock", Color(0.29f, 0.20f, 0.15f, 0.35f));
    // Same insets as the picture, so the dark veil covers the picture and leaves the name
    // readable.
    lockObject->Stretch(14.0f, 14.0f, 14.0f, 14.0f + NameHeight);
    static_cast<Image*>(lockObject)->style.cornerRadius = Radius;
    Image& padlock = lockObject->AddChild<Image>("Padlock");
    padlock.emoji = "🔒";
    padlock.Place({0.5f, 0.5f}, {96.0f, 96.0f}, {0.0f, -26.0f});

    priceTag = &clickButton->AddChild<Image>("PriceTag");
    static_cast<Image*>(priceTag)->style = UITheme::RaisedStyle(UITheme::Card, UITheme::CardBorder, 30.0f);
    // Raised 94 from the card's bottom, 16 more than the picture's bottom inset of 78, so the tag
    // sits inside the picture. Being added after the lock, it is drawn over the veil.
    priceTag->Place({0.5f, 1.0f}, {190.0f, 64.0f}, {0.0f, -(NameHeight + 30.0f)});
    priceIcon = &priceTag->AddChild<Image>("CoinIcon");
    priceIcon->Place({0.0f, 0.5f}, {48.0f, 48.0f}, {14.0f, 0.0f});
    priceLabel = &priceTag->AddChild<Label>("Price", "", FontFace::Title, 36.0f, UITheme::Cocoa);
    // The left inset of 66 clears the icon, which ends at 14 + 48 = 62.
    priceLabel->Stretch(66.0f, 0.0f, 14.0f, 6.0f);
    priceLabel->SetWordWrap(false);
    priceLabel->SetBestFit(true, 30.0f);

    // Behind the card, so only its rim shows around it.
    selectedFrame = &AddChild<Image>("SelectedFrame", UITheme::Basil);
    selectedFrame->Stretch(-6.0f, -6.0f, -6.0f, -6.0f);
    selectedFrame->style.cornerRadius = Radius + 12.0f;
    selectedFrame->SetSiblingIndex(0);
    Image& tick = selectedFrame->AddChild<Image>("Tick", UITheme::Basil);
    tick.Place({1.0f, 0.0f}, {64.0f, 64.0f}, {-2.0f, -2.0f});
    tick.style.cornerRadius = 32.0f;
    Label& mark = tick.AddChild<Label>("Mark", "✓", FontFace::Title, 40.0f, Color::White());
    mark.Stretch();
    mark.SetAlignment(TextAlign::Center);

    _click = clickButton->onClick.Subscribe([this] { OnClick.Raise(*this); });
}

void BackgroundShopItemUI::Bind(const BackgroundData& data, bool owned, bool selected) {
    // Keeps the address, not a copy: the catalogue entry must stay in place for as long as the
    // card is bound to it.
    _data = &data;
    _owned = owned;
    _selected = selected;
    icon->SetSprite(data.sprite);
    nameLabel->SetText(data.saveId);
    const bool priced = data.cost.price > 0;
    // The tag needs both a price and a missing owner. An entry at price 0 that is not owned
    // therefore shows the lock without a tag.
    priceTag->SetActive(priced && !owned);
    priceLabel->SetActive(priced);
    priceLabel->SetText(priced ? std::to_string(data.cost.price) : std::string());
    priceIcon->emoji = data.cost.currencyType == CurrencyType::Coins ? "🪙" : "💵";
    lockObject->SetActive(!owned);
    selectedFrame->SetActive(selected);
}

}  // namespace simmer::CoreGame::Backgrounds
