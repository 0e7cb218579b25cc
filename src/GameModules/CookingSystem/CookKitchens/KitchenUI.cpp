#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"

#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUI.h"
#include "platform/render/ViewFit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"
#include "utilities/Easing.h"

namespace simmer {

namespace {
constexpr float ZoomScale = 1.7f;
constexpr float ZoomOutSeconds = 0.2f;
constexpr Color Wood = Color::Hex(0xC8925A);
constexpr Color WoodTop = Color::Hex(0xDDB07A);
constexpr float FoxBaseX = -330.0f;
// The counter's line and the point the room zooms about, from the top of a portrait screen.
constexpr float CounterY = 0.47f * ViewFit::ReferenceSize.y;
constexpr float ZoomCenterY = 0.5f * ViewFit::ReferenceSize.y;
}  // namespace

KitchenUI::KitchenUI() : CanvasGroupUI("Kitchen") {
    // The screen takes every tap: nothing of the main menu under it may react.
    Image& blocker = AddChild<Image>("Blocker", UITheme::Cream);
    blocker.Stretch();
    blocker.raycastTarget = true;
    // The background zooms; everything the player uses sits above it, unscaled.
    _zoomed = &AddChild<UIElement>("BackgroundZoom");
    _zoomed->Stretch();
    ScreenWidgets::AddKitchenBackground(*_zoomed);
    kitchenBackground = &_zoomed->AddChild<Image>("KitchenBackground", Color::Hex(0xF6D9AE));
    // The room is laid out from the top, like the table below it, on a screen of any height.
    kitchenBackground->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    kitchenBackground->SetAnchoredPosition({0.0f, CounterY});
    kitchenBackground->SetSizeDelta({0.0f, 36.0f});
    Image& window = _zoomed->AddChild<Image>("Window", Color::Hex(0xDDF0F8));
    window.style.cornerRadius = 30.0f;
    window.style.borderWidth = 14.0f;
    window.style.borderColor = Color::White();
    window.Place({0.5f, 0.0f}, {240.0f, 170.0f}, {0.0f, 715.0f});
    fox = &_zoomed->AddChild<Image>("Fox");
    fox->emoji = "🦊";
    fox->Place({0.5f, 0.0f}, {120.0f, 120.0f}, {FoxBaseX, 780.0f});
    // Closed lids over the fox's eyes, in its fur colour with a dark lash line.
    UIElement& eyes = fox->AddChild<UIElement>("Eyes");
    eyes.Stretch();
    for (const float x : {0.355f, 0.645f}) {
        Image& lid = eyes.AddChild<Image>("Lid", Color::Hex(0xF08A24));
        lid.style.cornerRadius = 8.0f;
        lid.SetAnchors({x, 0.52f}, {x, 0.52f});
        lid.SetSizeDelta({22.0f, 20.0f});
        Image& lash = lid.AddChild<Image>("Lash", UITheme::Cocoa);
        lash.style.cornerRadius = 2.0f;
        lash.SetAnchors({0.0f, 0.6f}, {1.0f, 0.6f});
        lash.SetSizeDelta({0.0f, 4.0f});
    }
    foxBlink = std::make_unique<FoxBlink>(&eyes);

    SafeArea& safe = AddChild<SafeArea>("Safe");
    exitKitchenButton =
        &ScreenWidgets::AddIconButton(safe, "ExitKitchenButton", "🏠", {0.0f, 0.0f}, 120.0f, {24.0f, 24.0f});
    money = &safe.AddChild<CurrencyCounter>("MoneyCounter", CurrencyType::Money);
    money->Place({1.0f, 0.0f}, {280.0f, 96.0f}, {-24.0f, 36.0f});
    marketButton = &ScreenWidgets::AddButton(safe, "KitchenMarketButton", "🛒 Market", ButtonLook::Secondary,
                                             {1.0f, 0.0f}, {280.0f, 110.0f}, {-24.0f, 150.0f});
    marketButton->Caption().SetFontSize(44.0f);
    openRecipeBookButton =
        &ScreenWidgets::AddIconButton(safe, "OpenRecipeBookButton", "📖", {0.0f, 0.0f}, 120.0f, {24.0f, 160.0f});
    // Away until the recipe book takes it over.
    openRecipeBookButton->SetActive(false);
    ScreenWidgets::AddTitle(safe, "Title", "Kitchen", UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {500.0f, 110.0f}, {0.0f, 30.0f});

    // The table: a wooden board holding what is placed on it.
    Image& table = safe.AddChild<Image>("Table", Wood);
    table.style.cornerRadius = 30.0f;
    table.style.bottomEdge = 16.0f;
    table.style.edgeColor = Color::Hex(0x9C6B3C);
    table.style.borderWidth = 4.0f;
    table.style.borderColor = WoodTop;
    table.style.shadow = true;
    table.Place({0.5f, 0.0f}, {1010.0f, 330.0f}, {0.0f, 560.0f});
    tableList = &table.AddChild<InventoryUI>("TableList", "TableItem_");
    tableList->Stretch(10.0f, 10.0f, 10.0f, 22.0f);
    tableList->container->cellSize = {170.0f, 200.0f};
    tableList->container->cellSpacing = {14.0f, 14.0f};
    tableList->container->padding = {12.0f, 40.0f, 12.0f, 12.0f};
    tableHint = &table.AddChild<Label>("TableHint", TableHint, FontFace::Body, UITheme::SmallSize, Color::White());
    tableHint->Stretch(60.0f, 40.0f, 60.0f, 40.0f);

    ovenUI = &safe.AddChild<OvenUI>();
    ovenUI->Place({0.5f, 0.0f}, {1010.0f, 260.0f}, {0.0f, 910.0f});
    startCookButton = &ScreenWidgets::AddButton(safe, "StartCookButton", std::string(PutCorrectText),
                                                ButtonLook::Primary, {0.5f, 0.0f}, {700.0f, 170.0f}, {110.0f, 950.0f});
    startCookText = &startCookButton->Caption();
    startCookText->SetFontSize(44.0f);

    // The fridge: a cool white cabinet with the owned ingredients.
    Image& fridge = safe.AddChild<Image>("Fridge");
    fridge.style = UITheme::CardStyle(44.0f);
    fridge.style.color = Color::Hex(0xF4FAFC);
    fridge.style.borderColor = Color::Hex(0xBFDCE8);
    fridge.Place({0.5f, 1.0f}, {1010.0f, 640.0f}, {0.0f, -24.0f});
    ScreenWidgets::AddTitle(fridge, "FridgeTitle", "❄️ Fridge", 48.0f)
        .Place({0.0f, 0.0f}, {360.0f, 80.0f}, {24.0f, 10.0f});
    fridgeList = &fridge.AddChild<InventoryUI>("FridgeList", "FridgeItem_");
    fridgeList->Stretch(10.0f, 90.0f, 10.0f, 10.0f);
    fridgeList->AddEmptyMessages(FridgeEmptyText, FridgeEmptyInMarketText);

    UIElement& flights = AddChild<UIElement>("Flights");
    flights.Stretch();
    animations = std::make_unique<MarketAnimationUI>(flights, [this] { return IsActiveInHierarchy(); });
    _subscriptions += startCookButton->onClick.Subscribe([this] { OnStartCook.Raise(); });
    SetInteractable(false);
}

KitchenUI::~KitchenUI() {
    // The flights and the tweens call back into this screen and its children, so they end before
    // any of those are destroyed.
    animations.reset();
    _zoomScale.Stop();
    _zoomMove.Stop();
    _foxMove.Stop();
}

void KitchenUI::Show() {
    CanvasGroupUI::Show();
    money->SetActiveCounter(true);
    for (UIElement* element : hideInKitchen) {
        element->SetActive(false);
    }
    Zoom(true);
}

void KitchenUI::Hide() {
    money->SetActiveCounter(false);
    // Makes every listed element active, whatever its state was before Show. Kitchen::Init ends in
    // Hide, so this also happens once at the start for elements listed by then.
    for (UIElement* element : hideInKitchen) {
        element->SetActive(true);
    }
    Zoom(false);
    CanvasGroupUI::Hide();
}

void KitchenUI::Zoom(bool in) {
    TweenEngine* tweens = Tweens();
    const float scaleTo = in ? ZoomScale : 1.0f;
    const Vec2 moveTo = in ? backgroundZoom : Vec2{};
    const float foxTo = FoxBaseX + (in ? foxMoveX : 0.0f);
    _zoomScale.Stop();
    _zoomMove.Stop();
    _foxMove.Stop();
    // A taller screen adds room below the table; the window and the counter stay where they were.
    if (const Canvas* canvas = GetCanvas(); canvas != nullptr && canvas->Size().y > ZoomCenterY) {
        _zoomed->SetPivot({0.5f, ZoomCenterY / canvas->Size().y});
    }
    if (tweens == nullptr || !in) {
        // Closing jumps back: the panel is gone at once, so nothing would show the way out.
        _zoomed->SetLocalScale(scaleTo);
        _zoomed->SetAnchoredPosition(moveTo);
        fox->SetAnchoredPosition({foxTo, fox->AnchoredPosition().y});
        return;
    }
    const float fromScale = _zoomed->LocalScale().x;
    _zoomScale = tweens->Float(fromScale, scaleTo, zoomTime, [this](float s) { _zoomed->SetLocalScale(s); });
    _zoomScale.SetEase(Ease::SineOut);
    _zoomMove = tweens->Vector2(_zoomed->AnchoredPosition(), moveTo, zoomTime,
                                [this](Vec2 p) { _zoomed->SetAnchoredPosition(p); });
    _zoomMove.SetEase(Ease::SineOut);
    const float foxY = fox->AnchoredPosition().y;
    _foxMove = tweens->Float(fox->AnchoredPosition().x, foxTo, zoomTime, [this, foxY](float x) {
        fox->SetAnchoredPosition({x, foxY});
    });
    _foxMove.SetEase(Ease::BackOut);
}

// Sets the button and its caption together, so a lit button reads StartText and a dimmed one
// PutCorrectText.
void KitchenUI::SetInteractable(bool interactable) {
    startCookButton->SetInteractable(interactable);
    // Asked every step: the text is only made when it changes.
    if (const std::string_view text = interactable ? StartText : PutCorrectText; startCookText->Text() != text) {
        startCookText->SetText(std::string(text));
    }
}

void KitchenUI::ShowCookButton() {
    startCookButton->SetActive(true);
}

// Called on each step while the oven is busy, and by Kitchen::StartCook so that the button goes at
// once.
void KitchenUI::HideCookButton() {
    startCookButton->SetActive(false);
}

}  // namespace simmer
