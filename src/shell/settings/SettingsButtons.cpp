/*
 * Implements the round buttons of the settings column: a shared base that builds the face and
 * forwards its clicks to OnClick, and toggles and a link button that supply the action. The
 * toggles read their state from AudioController when constructed, then write it back on each
 * click, so a change made elsewhere later is not picked up.
 */
#include "shell/settings/SettingsButtons.h"

#include "platform/core/Services.h"
#include "platform/services/DeviceServices.h"
#include "shell/audio/AudioController.h"

namespace simmer {

namespace {

void PlayButtonSound() {
    AudioController::PlaySound(AudioController::GetSounds().buttonSound, 1.0f, 1.0f);
}

}  // namespace

SettingsButtonBase::SettingsButtonBase(std::string name, std::string picture) : CanvasGroup(std::move(name)) {
    SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    SetSizeDelta({Size, Size});
    _face = &AddChild<Button>("Face", "", ButtonLook::Card);
    _face->Stretch();
    // Half the side length turns the square face into a circle.
    _face->style.cornerRadius = Size * 0.5f;
    _face->emoji = std::move(picture);
    _click = _face->onClick.Subscribe([this] { OnClick(); });
}

void SettingsButtonBase::Init(int buttonIndex, SettingsPanel* panel) {
    index = buttonIndex;
    settingsPanel = panel;
}

SettingsSoundToggleButton::SettingsSoundToggleButton(std::string name, Key kind, std::string active,
                                                     std::string disabled)
    : SettingsButtonBase(std::move(name), active),
      type(kind),
      activeSprite(std::move(active)),
      disableSprite(std::move(disabled)) {
    const float volume =
        type == Key::MusicVolume ? AudioController::GetMusicVolume() : AudioController::GetSoundVolume();
    // Any volume other than 0 counts as on. Toggling does not remember it: a stored 0.3 goes to 0
    // on the first click and to 1 on the second.
    _isActive = volume != 0.0f;
    SetPicture(_isActive ? activeSprite : disableSprite);
}

void SettingsSoundToggleButton::OnClick() {
    _isActive = !_isActive;
    SetPicture(_isActive ? activeSprite : disableSprite);
    const float volume = _isActive ? 1.0f : 0.0f;
    if (type == Key::MusicVolume) {
        AudioController::SetMusicVolume(volume);
    } else {
        AudioController::SetSoundVolume(volume);
    }
    // Played after the change: switching sound off is silent, switching it on is heard.
    PlayButtonSound();
}

SettingsVibrationToggleButton::SettingsVibrationToggleButton(std::string name, std::string active, std::string disabled)
    : SettingsButtonBase(std::move(name), active), activeSprite(std::move(active)), disableSprite(std::move(disabled)) {
    isActive = AudioController::IsVibrationEnabled();
    SetPicture(isActive ? activeSprite : disableSprite);
}

void SettingsVibrationToggleButton::OnClick() {
    isActive = !isActive;
    SetPicture(isActive ? activeSprite : disableSprite);
    AudioController::SetVibrationState(isActive);
    PlayButtonSound();
}

SettingsLinkButton::SettingsLinkButton(std::string name, std::string picture, std::string address, bool active)
    : SettingsButtonBase(std::move(name), std::move(picture)), isActive(active), url(std::move(address)) {}

void SettingsLinkButton::OnClick() {
    // Without services or an opener the click still gives its sound but opens nothing.
    if (HasServices() && Services().urlOpener != nullptr) {
        Services().urlOpener->OpenURL(url);
    }
    PlayButtonSound();
}

}  // namespace simmer
