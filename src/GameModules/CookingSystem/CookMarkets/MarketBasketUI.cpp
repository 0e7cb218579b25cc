/*
 * Builds the basket bar and switches it between three looks. Refresh takes a price and a balance
 * and sets state, colours and visible labels from them; it keeps no link to the basket, so the
 * caller must call it after either changes. A tap on the button is only passed on through
 * OnTryPurchase, whatever the state.
 */
#include "GameModules/CookingSystem/CookMarkets/MarketBasketUI.h"

#include "platform/ui/UITheme.h"

namespace simmer {

MarketBasketUI::MarketBasketUI() : UIElement("BasketBar") {
    Image& panel = AddChild<Image>("Panel");
    panel.style = UITheme::CardStyle(36.0f);
    panel.style.color = Color::Hex(0xFBEBD2);
    panel.Stretch();
    basketArea = &AddChild<UIElement>("BasketArea");
    // The right inset of 330 clears the buy button, which reaches 310 from that edge (290 wide,
    // moved in by 20).
    basketArea->Stretch(16.0f, 16.0f, 330.0f, 16.0f);
    noItemsSelectedTxt =
        &AddChild<Label>("NoItemsSelected", NoItemsSelectedText, FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    noItemsSelectedTxt->Stretch(40.0f, 20.0f, 340.0f, 20.0f);

    buyButton = &AddChild<Button>("BuyButton", BuyText, ButtonLook::Primary);
    buyButton->Place({1.0f, 0.5f}, {290.0f, 190.0f}, {-20.0f, -10.0f});
    buyButton->Caption().SetAlignment(TextAlign::Center, TextVAlign::Top);
    buyButton->Caption().Stretch(0.0f, 22.0f, 0.0f, 0.0f);
    priceObject = &buyButton->AddChild<UIElement>("PriceObject");
    priceObject->Place({0.5f, 1.0f}, {240.0f, 70.0f}, {0.0f, -26.0f});
    Image& money = priceObject->AddChild<Image>("Money");
    money.emoji = "💵";
    money.Place({0.0f, 0.5f}, {60.0f, 60.0f});
    priceTxt = &priceObject->AddChild<Label>("Price", "0", FontFace::Title, 46.0f, Color::White());
    priceTxt->Stretch(66.0f, 0.0f, 0.0f, 0.0f);
    priceTxt->SetWordWrap(false);
    notEnoughBalance = &AddChild<Label>("NotEnoughBalance", NotEnoughBalanceText, FontFace::Title, UITheme::SmallSize,
                                        UITheme::Tomato);
    notEnoughBalance->Place({1.0f, 1.0f}, {320.0f, 44.0f}, {-5.0f, 40.0f});
    _tap = buyButton->onClick.Subscribe([this] { OnTryPurchase.Raise(); });
    // Must come after the widgets above are created, since Refresh writes to them.
    Refresh(0, 0);
}

// A price of 120 gives Enough with a balance of 120 and NotEnough with 119; a price of zero or
// less is Empty whatever the balance.
void MarketBasketUI::Refresh(std::int64_t price, std::int64_t balance) {
    if (price <= 0) {
        _state = State::Empty;
        buyButton->style = UITheme::RaisedStyle(UITheme::Disabled, UITheme::DisabledEdge);
        noItemsSelectedTxt->SetActive(true);
        // The old price text stays in the label, unseen while its parent is hidden.
        priceObject->SetActive(false);
        notEnoughBalance->SetActive(false);
        return;
    }
    priceTxt->SetText(std::to_string(price));
    const bool enough = balance >= price;
    _state = enough ? State::Enough : State::NotEnough;
    buyButton->style = enough ? UITheme::RaisedStyle(UITheme::Basil, UITheme::BasilEdge)
                              : UITheme::RaisedStyle(UITheme::Tomato, UITheme::TomatoEdge);
    noItemsSelectedTxt->SetActive(false);
    priceObject->SetActive(true);
    notEnoughBalance->SetActive(!enough);
}

}  // namespace simmer
