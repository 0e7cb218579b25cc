/*
 * Runs the login-calendar stage: it shows the calendar under an overlay, then waits for the first
 * reward to be collected. A tap on the overlay only moves the pointer to the collect button; the
 * collection itself ends the stage, after a short delay.
 */
#include "GameModules/CookingSystem/CookTutorials/DailyLoginTutorial.h"

#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"
#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "puzzle/tutorial/TutorialCanvasController.h"

namespace simmer {

DailyLoginTutorial::~DailyLoginTutorial() {
    // The delayed call captures this and would otherwise reach a destroyed stage.
    _hide.Stop();
}

void DailyLoginTutorial::Set(CookTutorialUI* overlay, DailyLoginModule* module, DailyLoginUI* popup,
                             TutorialCanvasController* pointer) {
    _overlay = overlay;
    _module = module;
    _popup = popup;
    _pointer = pointer;
}

// Both subscriptions are armed together, so a reward collected without the overlay being tapped
// still completes the stage.
void DailyLoginTutorial::OnBegin() {
    // A day already taken (or no calendar at all) leaves nothing to show. The calendar opens only
    // when the stage runs, so it is not left over the kitchen stage that follows.
    if (_module == nullptr || _popup == nullptr || _overlay == nullptr || _module->Collected() > 0 ||
        _popup->Cells().empty()) {
        EndStep();
        return;
    }
    _module->Show();
    _overlay->Show();
    SetCloseButton(false);
    _overlayTap = _overlay->OnClick.Subscribe([this] { OverlayTapped(); });
    _collected = _module->OnCollect.Subscribe([this] { Collected(); });
}

void DailyLoginTutorial::OverlayTapped() {
    _overlayTap.Reset();
    _overlay->Hide();
    _module->Show();
    if (_pointer != nullptr) {
        // The first cell exists here, because OnBegin() ends the stage when there are no cells.
        _pointer->ActivatePointer(_popup->Cells().front()->CollectButton(), TutorialCanvasController::POINTER_DEFAULT);
    }
}

// Clears up after either path, so it also drops the overlay tap and hides the overlay in case they
// are still there.
void DailyLoginTutorial::Collected() {
    _collected.Reset();
    _overlayTap.Reset();
    _overlay->Hide();
    if (_pointer != nullptr) {
        _pointer->ResetPointer();
    }
    SetCloseButton(true);
    const auto finish = [this] {
        _module->Hide();
        EndStep();
    };
    // The calendar stays for HideDelay before it goes; without a tween engine the stage finishes
    // at once.
    if (TweenEngine* tweens = Services().tweens) {
        _hide = tweens->DelayedCall(HideDelay, finish);
    } else {
        finish();
    }
}

void DailyLoginTutorial::SetCloseButton(bool shown) {
    if (Button* close = _popup->CloseButton()) {
        close->SetActive(shown);
    }
}

}  // namespace simmer
