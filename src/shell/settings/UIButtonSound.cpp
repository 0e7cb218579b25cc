/*
 * Plays the button sound on a button's clicks for as long as its subscription is held.
 */
#include "shell/settings/UIButtonSound.h"

#include "platform/ui/Button.h"
#include "shell/audio/AudioController.h"

namespace simmer {

UIButtonSound::UIButtonSound(Button& target) : button(target) {
    SetEnabled(true);
}

void UIButtonSound::SetEnabled(bool enabled) {
    if (!enabled) {
        _click.Reset();
        return;
    }
    // Enabling twice keeps the existing subscription, so one click plays one sound.
    if (!_click.IsActive()) {
        _click = button.onClick.Subscribe(
            [] { AudioController::PlaySound(AudioController::GetSounds().buttonSound, 1.0f, 1.0f, 0.0f); });
    }
}

}  // namespace simmer
