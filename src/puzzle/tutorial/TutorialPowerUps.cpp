/*
 * Passes the lesson's calls on to two objects it holds by reference, the controller for stored
 * amounts and the bar for buttons and the purchase panel, so both must outlive it. It keeps no
 * state of its own. Both methods that change amounts store them first and redraw afterwards, so
 * the buttons show the new values.
 */
#include "puzzle/tutorial/TutorialPowerUps.h"

#include "puzzle/powerups/PUSettings.h"
#include "puzzle/powerups/PUUIBehavior.h"
#include "puzzle/powerups/PUUIController.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PuController.h"

namespace simmer {

void TutorialPowerUps::ShowPanel(PUType type) {
    _bar.ShowPanel(type);
}

void TutorialPowerUps::HidePanel(PUType type) {
    _bar.HidePanel(type);
}

void TutorialPowerUps::ShowPanels() {
    _bar.ShowPanels();
}

void TutorialPowerUps::SetAmount(PUType type, int amount) {
    _controller.SetPowerUpAmount(type, amount);
    // The amount is stored even when the bar has no button of this type.
    if (PUUIBehavior* button = _bar.GetPanel(type)) {
        button->Redraw();
    }
}

int TutorialPowerUps::GetAmount(PUType type) const {
    return _controller.Amount(type);
}

void TutorialPowerUps::ResetAmountsToDefaults() {
    for (const auto& settings : _controller.Database().powerUps) {
        // Empty database entries are skipped, and the bar is redrawn once after the whole loop.
        if (settings) {
            _controller.SetPowerUpAmount(settings->type, settings->defaultAmount);
        }
    }
    _bar.RedrawPanels();
}

const UIElement* TutorialPowerUps::GetPanel(PUType type) const {
    return _bar.GetPanel(type);
}

const UIElement* TutorialPowerUps::ShopPosition(PUType type) const {
    const PUUIBehavior* button = _bar.GetPanel(type);
    return button != nullptr ? &button->watchAds() : nullptr;
}

void TutorialPowerUps::ShopTutorialMode() {
    _bar.Shop().TutorialMode();
}

void TutorialPowerUps::ClosePurchasePanel() {
    // The panel may already be closed; the normal look is restored below in either case.
    if (_bar.Shop().IsOpened()) {
        _bar.Shop().ClosePurchasePUPanel();
    }
    // The next shop the player opens looks as usual again.
    _bar.Shop().NormalMode();
}

// The three events are static members of their classes, so subscribers are not tied to the objects
// held here.
Event<PUType>& TutorialPowerUps::OnPowerUpUsed() {
    return PuController::OnPowerUpUsed;
}

Event<>& TutorialPowerUps::OnPurchased() {
    return PuController::OnPurchased;
}

Event<>& TutorialPowerUps::OnOpenShop() {
    return PUUIController::OnOpenShop;
}

}  // namespace simmer
