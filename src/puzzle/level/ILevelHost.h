#pragma once
// What the level controller needs from the game around it (the game flow, the in-level screen,
// the power-up bar, sound and vibration). Every hook has a plain default, so a host overrides only
// what it has; the puzzle never includes the shell's headers.
#include <string_view>

namespace simmer {

enum class VibrationStrength { Light, Medium };

class ILevelHost {
public:
    virtual ~ILevelHost() = default;

    // A level is in play (the game flow's isGameActive); a full dock fails only then.
    virtual bool IsGameActive() const { return true; }
    virtual void OnLevelCompleted() {}
    virtual void OnLevelFailed() {}
    // The power-up bar hears that a level started (its PUUIController.OnLevelStarted).
    virtual void OnPowerUpsLevelStarted(int /*level*/) {}
    // The in-level screen's level-number label (the number the player sees).
    virtual void ShowLevelNumber(int /*shownNumber*/) {}
    // The in-level screen's tutorial panel.
    virtual void ActivateTutorial() {}
    // Power-up behaviours go back to idle when a level is unloaded.
    virtual void ResetPowerUpBehaviors() {}
    // True when the host played the sound itself (through its sound settings).
    virtual bool PlaySound(std::string_view /*name*/, float /*volume*/, float /*pitch*/) { return false; }
    // True when the host gave the vibration itself.
    virtual bool Vibrate(VibrationStrength /*strength*/) { return false; }
};

}  // namespace simmer
