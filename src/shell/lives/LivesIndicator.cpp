/*
 * Builds a lives counter from a pill, a heart, two labels and an add button, and keeps it in step
 * with the lives manager. The constructor makes the children first and registers last, because
 * registering makes the manager push the current state straight back through the setters. From
 * then on the manager drives the display until the destructor takes the counter off its list. The
 * last count is kept so that the add button can be judged again once the settings arrive.
 */
#include "shell/lives/LivesIndicator.h"

#include "platform/core/Services.h"
#include "shell/lives/AddLivesPanel.h"
#include "shell/lives/LivesManager.h"
#include "utilities/Tween.h"

namespace simmer {

LivesIndicator::LivesIndicator(std::string name, AddLivesPanel* addLivesPanel)
    : UIElement(std::move(name)), _addLivesPanel(addLivesPanel) {
    SetSizeDelta({330.0f, 110.0f});
    auto& pill = AddChild<Image>("Background", Color::Hex(0xFFFDF7));
    pill.Stretch();
    pill.style.cornerRadius = 55.0f;
    pill.style.borderWidth = 2.0f;
    pill.style.borderColor = Color::Hex(0xE8D5B5);
    _heart = &AddChild<Image>("Heart");
    _heart->emoji = "❤️";
    _heart->Place({0.0f, 0.5f}, {110.0f, 110.0f}, {-10.0f, 0.0f});
    _livesCountText = &_heart->AddChild<Label>("LivesCount", "", FontFace::Title, 44.0f, Color::White());
    _livesCountText->Stretch();
    _infinityImage = &_heart->AddChild<Image>("Infinity");
    _infinityImage->emoji = "♾️";
    _infinityImage->Place({0.5f, 0.5f}, {60.0f, 60.0f});
    _infinityImage->SetActive(false);
    _durationText = &AddChild<Label>("Duration", "", FontFace::BodyBold, 38.0f);
    // Clear of the + button (70 wide, 14 from the right edge).
    _durationText->Stretch(100.0f, 0.0f, 92.0f, 0.0f);
    // Between the heart and the + button on one line, whatever the time.
    _durationText->SetWordWrap(false);
    _durationText->SetBestFit(true, 30.0f);
    _addButton = &AddChild<Button>("AddLives", "+", ButtonLook::Primary);
    _addButton->Place({1.0f, 0.5f}, {70.0f, 70.0f}, {-14.0f, 0.0f});
    _addButton->style.cornerRadius = 35.0f;
    _addButton->SetActive(false);
    TryRegister();
}

// The manager holds a bare pointer, so a registered counter has to be taken off its list before it
// goes.
LivesIndicator::~LivesIndicator() {
    if (_registered) {
        LivesManager::RemoveIndicator(this);
    }
}

void LivesIndicator::TryRegister() {
    if (LivesManager* manager = LivesManager::instance()) {
        // Init has to come first: AddIndicator refreshes the counter at once, and the setters then
        // read the maximum and the text formats from _data.
        Init(manager->Data());
        _registered = LivesManager::AddIndicator(this);
        return;
    }
    // Made before the manager: try again next frame.
    if (HasServices() && Services().tweens != nullptr) {
        const std::weak_ptr<const char> alive = AliveToken();
        // The counter may be destroyed before the next frame; the token, captured by value, tells
        // the callback so before it touches this.
        Services().tweens->NextFrame([this, alive] {
            if (!alive.expired()) {
                TryRegister();
            }
        });
    }
}

void LivesIndicator::Init(const LivesData& data) {
    if (_initialised) {
        return;
    }
    _initialised = true;
    _data = data;
    if (_addLivesPanel != nullptr) {
        _addClick = _addButton->onClick.Subscribe([this] { _addLivesPanel->Show(); });
    }
    UpdateAddButton();
}

void LivesIndicator::UpdateAddButton() {
    _addButton->SetActive(_addLivesPanel != nullptr && _count != _data.maxLivesCount);
}

void LivesIndicator::SetLivesCount(int count) {
    _count = count;
    _livesCountText->SetText(std::to_string(count));
    UpdateAddButton();
    // This writes over the time, so a caller that wants a time shown at a full count, as with
    // infinite lives, calls SetDuration afterwards.
    if (count == _data.maxLivesCount) {
        FullText();
    }
}

void LivesIndicator::SetInfinite(bool infinite) {
    _infinityImage->SetActive(infinite);
    _livesCountText->SetActive(!infinite);
}

void LivesIndicator::SetDuration(TimeSpan span) {
    _durationText->SetText(_data.Countdown(span));
}

void LivesIndicator::FullText() {
    _durationText->SetText(_data.fullText);
}

}  // namespace simmer
