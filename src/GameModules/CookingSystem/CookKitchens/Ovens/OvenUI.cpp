/*
 * Builds the oven panel in code and turns its button clicks into events, without holding any
 * cooking state of its own. The owner listens to those events and pushes flags, price and time
 * text back through the three update methods. The constructor creates the widgets before it
 * subscribes or refreshes, since both use the pointers directly.
 */
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUI.h"

#include "platform/ui/UITheme.h"

namespace simmer {

OvenUI::OvenUI() : UIElement("Oven") {
    SetSizeDelta({1000.0f, 300.0f});
    Image& panel = AddChild<Image>("Panel");
    panel.style = UITheme::CardStyle(40.0f);
    panel.Stretch();
    ovenImage = &AddChild<Image>("OvenImage");
    ovenImage->emoji = "🔥";
    ovenImage->Place({0.0f, 0.5f}, {170.0f, 170.0f}, {30.0f, 0.0f});
    ovenImage->style.color = Color(1, 1, 1, 0.35f);
    cookingVfx = &AddChild<Image>("CookingVfx", Color(0.96f, 0.61f, 0.24f, 0.25f));
    cookingVfx->style.cornerRadius = 90.0f;
    cookingVfx->Place({0.0f, 0.5f}, {190.0f, 190.0f}, {20.0f, 0.0f});
    // Moves the glow to just after the panel, ahead of the picture in child order. Both are
    // centred at x = 115 (20 + 95 and 30 + 85), so the wider glow forms an even rim.
    cookingVfx->SetSiblingIndex(1);
    cookInProcess = &AddChild<UIElement>("CookInProcess");
    // The 220 inset keeps the timer and buttons clear of the glow, which ends at 20 + 190 = 210.
    cookInProcess->Stretch(220.0f, 20.0f, 20.0f, 20.0f);
    elapsedTimeText =
        &cookInProcess->AddChild<Label>("ElapsedTime", std::string(), FontFace::Title, 44.0f, UITheme::Cocoa);
    // The timer line and the buttons under it share the panel's 220 points of height.
    elapsedTimeText->Place({0.0f, 0.0f}, {760.0f, 64.0f});
    elapsedTimeText->SetWordWrap(false);
    elapsedTimeText->SetBestFit(true, 30.0f);
    instantFinishCookButton = &cookInProcess->AddChild<Button>("InstantFinishButton", "Finish", ButtonLook::Secondary);
    instantFinishCookButton->Place({1.0f, 1.0f}, {300.0f, 146.0f});
    // Caption and price share the 146-high button: these insets leave the caption 66 at one end,
    // and the price's own insets push it to the other.
    instantFinishCookButton->Caption().Stretch(0.0f, 10.0f, 0.0f, 70.0f);
    instantFinishPriceTxt =
        &instantFinishCookButton->AddChild<Label>("Price", std::string(), FontFace::Title, 44.0f, Color::White());
    instantFinishPriceTxt->Stretch(0.0f, 66.0f, 0.0f, 12.0f);
    reduceTimeButton = &cookInProcess->AddChild<Button>("ReduceTimeButton", ReduceTimeText, ButtonLook::Primary);
    // An offset of 320 is the finish button's width of 300 plus a gap of 20.
    reduceTimeButton->Place({1.0f, 1.0f}, {300.0f, 146.0f}, {-320.0f, 0.0f});
    // Two lines at most: the caption is long for a button this narrow.
    reduceTimeButton->Caption().Stretch(20.0f, 10.0f, 20.0f, 16.0f);
    reduceTimeButton->Caption().SetWordWrap(true);
    reduceTimeButton->Caption().SetBestFit(true, 28.0f);
    cookCollectButton = &AddChild<Button>("CollectButton", CollectText, ButtonLook::Primary);
    cookCollectButton->Place({1.0f, 0.5f}, {520.0f, 180.0f}, {-30.0f, 0.0f});
    _subscriptions += instantFinishCookButton->onClick.Subscribe([this] { OnInstantFinish.Raise(); });
    _subscriptions += cookCollectButton->onClick.Subscribe([this] { OnCollect.Raise(); });
    _subscriptions += reduceTimeButton->onClick.Subscribe([this] { OnTimeReduce.Raise(); });
    // Starts in the idle look, so nothing can be clicked until the owner reports a state.
    RefreshButtons(false, false, false);
}

void OvenUI::RefreshButtons(bool isCooking, bool isComplete, bool canBeCollected, bool rewardedLoaded) {
    instantFinishCookButton->SetActive(isCooking);
    reduceTimeButton->SetActive(isCooking);
    // Without a loaded ad the button stays visible but locked, so the row keeps its layout.
    if (isCooking) {
        reduceTimeButton->SetInteractable(rewardedLoaded);
    }
    ovenImage->style.color = isCooking ? Color::White() : Color(1, 1, 1, 0.35f);
    cookingVfx->SetActive(isCooking);
    cookInProcess->SetActive(isCooking && !isComplete);
    // Collecting needs both flags; a finished cook alone does not show the button.
    cookCollectButton->SetActive(isComplete && canBeCollected);
}

void OvenUI::UpdateInstantPrice(int price, long long balance) {
    instantFinishPriceTxt->SetText(price <= 0 ? std::string(FreeText) : "💵 " + std::to_string(price));
    // A balance equal to the price is enough, so a free finish works with no money: 250 against
    // 249 locks the button, 0 against 0 does not.
    instantFinishCookButton->SetInteractable(balance >= price);
}

void OvenUI::UpdateTimeText(std::string text) {
    elapsedTimeText->SetText(std::move(text));
}

}  // namespace simmer
