#pragma once
// The first stage: the login calendar opens and the player collects the first day by hand, with the
// pointer on its cell and the popup's close button away until the reward is taken.
#include <string_view>

#include "GameModules/CookingSystem/CookTutorials/TutorialStep.h"
#include "utilities/Tween.h"

namespace simmer {

class CookTutorialUI;
class DailyLoginModule;
class DailyLoginUI;
class TutorialCanvasController;

class DailyLoginTutorial : public TutorialStep {
public:
    static constexpr float HideDelay = 0.65f;

    ~DailyLoginTutorial() override;

    // Any may be null: without a calendar the stage ends as soon as it begins.
    void Set(CookTutorialUI* overlay, DailyLoginModule* module, DailyLoginUI* popup, TutorialCanvasController* pointer);

protected:
    void OnBegin() override;

private:
    CookTutorialUI* _overlay = nullptr;
    DailyLoginModule* _module = nullptr;
    DailyLoginUI* _popup = nullptr;
    TutorialCanvasController* _pointer = nullptr;
    Subscription _overlayTap;
    Subscription _collected;
    TweenHandle _hide;

    void OverlayTapped();
    void Collected();
    void SetCloseButton(bool shown);
};

}  // namespace simmer
