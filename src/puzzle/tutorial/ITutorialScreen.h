#pragma once
// What the first-level tutorial asks of the in-level screen: its tutorial panel (title, message
// and the skip button) and the pieces the lesson hides while it runs.
#include <string_view>

namespace simmer {

class ITutorialScreen {
public:
    virtual ~ITutorialScreen() = default;

    // Shows the tutorial panel; hides the exit button, the level number and every power-up button.
    virtual void ActivateTutorial() = 0;
    // Sets both texts; each grows from 0.6 to full size over 0.3 s (BackOut).
    virtual void SetTutorialText(std::string_view title, std::string_view description) = 0;
    // Hides the tutorial panel; shows the exit button and the level number again.
    virtual void DisableTutorial() = 0;
    virtual void HideLevelTimer() = 0;
};

}  // namespace simmer
