/*
 * Builds the popup's fixed view tree once in the constructor, all but the sectors, which
 * MakeSectors adds when the number of rewards is known. After that the methods only switch, turn
 * or relabel those views. State picks what stands under the wheel from the spins left in the save,
 * while StartSpinEffects and StopSpinEffects bracket a spin. The wheel does not turn by itself:
 * OnUpdate passes each frame to OnFrame, and the angle comes in through SetWheelAngle. Init has to
 * supply the save first, since without one the popup counts zero spins.
 */
#include "GameModules/FortuneWheels/FortuneWheelUI.h"

#include <cmath>

#include "GameModules/FortuneWheels/FortuneRewardUI.h"
#include "GameModules/FortuneWheels/FortuneWheelMath.h"
#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "GameModules/FortuneWheels/FortuneWheelSector.h"
#include "GameModules/FortuneWheels/PossibleReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace simmer {

namespace {
constexpr Vec2 WheelCardSize{980.0f, 1560.0f};
constexpr float WheelTop = 210.0f;
// 210 + 760 + 110 = 1080, so a control area 300 high ends at 1380, inside the card's 1560.
constexpr float ControlsTop = WheelTop + FortuneWheelUI::WheelDiameter + 110.0f;
const Color Cocoa = Color::Hex(0x4A3426);

// Every area gets the same place under the wheel, so showing one instead of another needs no new
// layout.
UIElement& AddControls(UIElement& card, const char* name) {
    auto& area = card.AddChild<UIElement>(name);
    area.Place({0.5f, 0.0f}, {860.0f, 300.0f}, {0.0f, ControlsTop});
    return area;
}

// The box is 1.6 times the font size high, which matters when lines are stacked: size 56 takes
// 89.6.
Label& AddLine(UIElement& parent, const char* name, std::string_view text, float size, Vec2 offset) {
    auto& label = parent.AddChild<Label>(name, std::string(text), FontFace::BodyBold, size, Cocoa);
    label.Place({0.5f, 0.0f}, {840.0f, size * 1.6f}, offset);
    return label;
}
}  // namespace

FortuneWheelUI::FortuneWheelUI() : PopupUI(std::string(ObjectName), WheelCardSize, true) {
    Stretch();
    Image& card = Card();
    auto& title = card.AddChild<Label>("Title", std::string(TitleText), FontFace::Title, 84.0f);
    title.Place({0.5f, 0.0f}, {820.0f, 110.0f}, {0.0f, 60.0f});

    // A wooden rim around the wheel, then the turning content, then the hub and the pointer.
    auto& rim = card.AddChild<Image>("Rim", Color::Hex(0xC8925A));
    // Rim, content and hub share one centre, 210 + 380 = 590 below the card's top. The rim starts
    // at 186 and is 808 wide, so it shows 24 around the wheel. A change to one of these offsets
    // needs the same change in the others.
    rim.Place({0.5f, 0.0f}, {WheelDiameter + 48.0f, WheelDiameter + 48.0f}, {0.0f, WheelTop - 24.0f});
    rim.style.cornerRadius = (WheelDiameter + 48.0f) * 0.5f;
    rim.style.shadow = true;
    _content = &card.AddChild<UIElement>("Content");
    _content->Place({0.5f, 0.0f}, {WheelDiameter, WheelDiameter}, {0.0f, WheelTop + WheelDiameter * 0.5f});
    _content->SetPivot({0.5f, 0.5f});  // turns about the hub
    auto& hub = card.AddChild<Image>("Hub", Color::Hex(0xFFFDF7));
    hub.Place({0.5f, 0.0f}, {120.0f, 120.0f}, {0.0f, WheelTop + WheelDiameter * 0.5f - 60.0f});
    hub.style.cornerRadius = 60.0f;
    hub.style.borderWidth = 8.0f;
    hub.style.borderColor = Color::Hex(0xC8925A);
    hub.emoji = "🎡";
    _pointer = &card.AddChild<Image>("Pointer");
    _pointer->emoji = "🔻";
    _pointer->Place({0.5f, 0.0f}, {120.0f, 120.0f}, {0.0f, WheelTop - 80.0f});
    _pointer->SetPivot({0.5f, 0.2f});

    // The button and its container are switched separately: State works on the container, the spin
    // effects on both.
    _spinContainer = &AddControls(card, "SpinContainer");
    _spin = &_spinContainer->AddChild<Button>(std::string(SpinButtonName), std::string(SpinText), ButtonLook::Primary);
    _spin->Place({0.5f, 0.0f}, {520.0f, 150.0f}, {0.0f, 20.0f});
    Image& spinIcon = _spin->AddChild<Image>("AdIcon");
    spinIcon.emoji = "🎬";
    spinIcon.Place({0.0f, 0.5f}, {80.0f, 80.0f}, {60.0f, 0.0f});
    // Moves the caption right to leave room for the icon at the left edge.
    _spin->Caption().Place({0.5f, 0.5f}, {360.0f, 100.0f}, {40.0f, 0.0f});

    _loading = &AddControls(card, "LoadingContainer");
    AddLine(*_loading, "Text", LoadingText, 44.0f, {0.0f, 60.0f});
    _outOfSpins = &AddControls(card, "OutOfSpins");
    AddLine(*_outOfSpins, "Text", OutOfSpinsText, 56.0f, {0.0f, 10.0f}).color = Color::Hex(0xE25B4B);
    // A separate area because SetTomorrowHint switches it alone. State shows it together with
    // OutOfSpins, and the offsets keep the two lines apart: the upper one ends at 10 + 89.6 =
    // 99.6, this one starts at 110.
    _tomorrow = &AddControls(card, "TomorrowHint");
    AddLine(*_tomorrow, "Text", TomorrowText, 40.0f, {0.0f, 110.0f});
    _spinning = &AddControls(card, "SpinInProcess");
    AddLine(*_spinning, "Text", SpinningText, 48.0f, {0.0f, 215.0f});
    // Shown by a spin's start only.
    _spinning->SetActive(false);
    _preview = &card.AddChild<PossibleReward>("PossibleReward");
    _preview->Place({0.5f, 0.0f}, {220.0f, 170.0f}, {0.0f, ControlsTop});

    _result = &card.AddChild<FortuneRewardUI>();
    SetActive(false);
}

void FortuneWheelUI::Init(FortuneWheelSave& save) {
    _save = &save;
    RefreshSpinLabel();
}

// Adds to the content on every call and removes nothing, so a second call would lay another set
// over the first. The content owns the sectors; the returned pointers only refer to them, in
// reward order.
std::vector<FortuneWheelSector*> FortuneWheelUI::MakeSectors(int count) {
    std::vector<FortuneWheelSector*> sectors;
    for (int i = 0; i < count; ++i) {
        auto& sector = _content->AddChild<FortuneWheelSector>("Sector" + std::to_string(i + 1), WheelDiameter, count);
        // Turning the wheel by this sector's stop angle brings it back to 12 o'clock.
        sector.SetRotation(-static_cast<float>(FortuneWheelMath::StopAngle(i, count)));
        sectors.push_back(&sector);
    }
    return sectors;
}

Label& FortuneWheelUI::SpinLabel() const {
    return _spin->Caption();
}

// Exactly one of three views results: the button when allowed and spins remain, the loading text
// when spins remain but `isActive` is false, the out-of-spins text at zero. The spin-in-process
// view and the label are left as they are.
void FortuneWheelUI::State(bool isActive) {
    const int spins = _save != nullptr ? _save->Amount() : 0;
    const bool active = isActive && spins > 0;
    _spin->SetInteractable(active);
    _spinContainer->SetActive(active);
    _loading->SetActive(!active && spins > 0);
    _outOfSpins->SetActive(spins <= 0);
    _tomorrow->SetActive(spins <= 0);
}

// Gives for example "Spin 3/5". Nothing here watches the save, so call it again after the count
// changes.
void FortuneWheelUI::RefreshSpinLabel() {
    const int spins = _save != nullptr ? _save->Amount() : 0;
    const int limit = _save != nullptr ? _save->Limit() : 0;
    SpinLabel().SetText(std::string(SpinText) + std::to_string(spins) + "/" + std::to_string(limit));
}

// Sets an absolute angle, not a step. The sectors turn along as children of the content; hub and
// pointer are its siblings and stay still.
void FortuneWheelUI::SetWheelAngle(float degrees) {
    _content->SetRotation(degrees);
}

float FortuneWheelUI::WheelAngle() const {
    return _content->Rotation();
}

void FortuneWheelUI::StartSpinEffects() {
    _wobbling = true;
    _pointer->SetRotation(0.0f);
    _spin->SetActive(false);
    _spinContainer->SetActive(false);
    _loading->SetActive(false);
    _spinning->SetActive(true);
}

// Makes the button active again but leaves its container hidden; a State call has to follow to
// choose the view under the wheel.
void FortuneWheelUI::StopSpinEffects() {
    _wobbling = false;
    _pointer->SetRotation(0.0f);
    _spin->SetActive(true);
    _spinning->SetActive(false);
}

// Holds until the next State call, which sets the hint again from the spins left.
void FortuneWheelUI::SetTomorrowHint(bool shown) {
    _tomorrow->SetActive(shown);
}

void FortuneWheelUI::HideSpinAndLoading() {
    _spinContainer->SetActive(false);
    _loading->SetActive(false);
}

void FortuneWheelUI::OnUpdate(float deltaTime) {
    if (_wobbling) {
        // The pointer ticks against the pegs while the wheel runs.
        static constexpr float Period = 0.12f;
        // Wrapping keeps the phase below one period even after a long frame: 0.10 + 0.05 becomes
        // 0.03, a quarter period, which puts the pointer at its full 12 degrees.
        _wobblePhase = std::fmod(_wobblePhase + deltaTime, Period);
        _pointer->SetRotation(12.0f * std::sin(_wobblePhase / Period * 6.2831853f));
    }
    // Raised when no spin runs too, and last, so a listener that calls StopSpinEffects leaves the
    // pointer upright for this frame.
    OnFrame.Raise(deltaTime);
}

}  // namespace simmer
