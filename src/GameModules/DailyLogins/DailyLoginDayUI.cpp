/*
 * Builds one day cell as a card with child elements and changes its look by turning those children
 * on and off. The constructor creates the children once and ends in the locked look. After that
 * the owner writes the texts with Fill and picks a state by calling ResetState first, then Unlock,
 * MarkCollected, SetCollectable or ShowTomorrowHint as needed. A tap on the collect button only
 * leaves through OnCollect; the cell waits for its owner to change its state.
 */
#include "GameModules/DailyLogins/DailyLoginDayUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace simmer {

namespace {
const Color Card = Color::Hex(0xFFFDF7);
const Color Border = Color::Hex(0xE8D5B5);
const Color Basil = Color::Hex(0x5BB85D);
const Color Cocoa = Color::Hex(0x4A3426);
}  // namespace

DailyLoginDayUI::DailyLoginDayUI(std::string name, Vec2 size) : Image(std::move(name), Card) {
    SetSize(size);
    style.cornerRadius = 36.0f;
    style.borderWidth = 2.0f;
    style.borderColor = Border;
    style.shadow = true;

    // A basil ring just outside the card while the day waits to be collected.
    _highlight = &AddChild<Image>("Highlight", Color::Clear());
    _highlight->Stretch(-10.0f, -10.0f, -10.0f, -10.0f);
    _highlight->style.cornerRadius = 44.0f;
    _highlight->style.borderWidth = 8.0f;
    _highlight->style.borderColor = Basil;
    _highlight->raycastTarget = false;

    _dayLabel = &AddChild<Label>("Day", "", FontFace::Title, 44.0f, Cocoa);
    _dayLabel->Place({0.5f, 0.0f}, {size.x - 20.0f, 60.0f}, {0.0f, 14.0f});
    _icon = &AddChild<Image>("Icon");
    _icon->Place({0.5f, 0.0f}, {size.y * 0.34f, size.y * 0.34f}, {0.0f, 78.0f});
    _amount = &AddChild<Label>("Amount", "", FontFace::BodyBold, 38.0f, Cocoa);
    // Starts 4 units under the picture: in a cell 360 high the picture is 122.4 tall, so the top
    // is 78 + 122.4 + 4 = 204.4.
    _amount->Place({0.5f, 0.0f}, {size.x - 20.0f, 52.0f}, {0.0f, 78.0f + size.y * 0.34f + 4.0f});
    _amount->SetBestFit(true, 30.0f);

    _collect = &AddChild<Button>(Name() + "Collect", std::string(CollectText), ButtonLook::Primary);
    _collect->Place({0.5f, 1.0f}, {size.x - 40.0f, 78.0f}, {0.0f, -18.0f});
    _collect->Caption().SetFontSize(36.0f);
    // dayNumber is read at the tap, so a later Fill changes the raised day without a new
    // subscription.
    _subscriptions += _collect->onClick.Subscribe([this] { OnCollect.Raise(dayNumber); });

    _disabled = &AddChild<Image>("Disabled", Color::Hex(0xFBE3C0, 0.6f));
    _disabled->Stretch();
    _disabled->style.cornerRadius = 36.0f;
    _disabled->raycastTarget = true;

    _tomorrow = &AddChild<Image>("Tomorrow", Color::Hex(0xF39C3D));
    _tomorrow->Place({0.5f, 1.0f}, {size.x - 30.0f, 70.0f}, {0.0f, -22.0f});
    _tomorrow->style.cornerRadius = 35.0f;
    auto& hint =
        _tomorrow->AddChild<Label>("Text", std::string(TomorrowText), FontFace::BodyBold, 34.0f, Color::White());
    hint.Stretch();

    _mark = &AddChild<Image>("Collected");
    _mark->emoji = "✅";
    _mark->Place({1.0f, 0.0f}, {76.0f, 76.0f}, {22.0f, -22.0f});

    // Has to come last, since it dereferences the button, highlight, mark, hint and overlay
    // created above.
    ResetState();
}

void DailyLoginDayUI::Fill(int day, const std::string& icon, const std::string& amount) {
    dayNumber = day;
    _dayLabel->SetText(std::string(DayText) + std::to_string(day));
    _icon->emoji = icon;
    _icon->SetActive(!icon.empty());
    _amount->SetText(amount);
}

void DailyLoginDayUI::ResetState() {
    SetCollectable(false);
    _mark->SetActive(false);
    _tomorrow->SetActive(false);
    _disabled->SetActive(true);
}

// Raises OnRefresh even when the value stays the same, so ResetState and MarkCollected raise it
// too.
void DailyLoginDayUI::SetCollectable(bool collectable) {
    _collectable = collectable;
    _collect->SetInteractable(collectable);
    _collect->SetActive(collectable);
    _highlight->SetActive(collectable);
    OnRefresh.Raise();
}

void DailyLoginDayUI::Unlock() {
    _disabled->SetActive(false);
}

// Leaves the dimming overlay as it is: a cell marked without Unlock stays dimmed under its mark.
void DailyLoginDayUI::MarkCollected() {
    SetCollectable(false);
    _mark->SetActive(true);
}

void DailyLoginDayUI::ShowTomorrowHint() {
    _tomorrow->SetActive(true);
}

}  // namespace simmer
