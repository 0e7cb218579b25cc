#pragma once
// The lesson's view of the power-ups: the controller's amounts and events, the bar's buttons and
// the purchase panel.
#include "puzzle/tutorial/ITutorialPowerUps.h"

namespace simmer {

class PUUIController;
class PuController;

class TutorialPowerUps final : public ITutorialPowerUps {
public:
    TutorialPowerUps(PuController& controller, PUUIController& bar) : _controller(controller), _bar(bar) {}

    void ShowPanel(PUType type) override;
    void HidePanel(PUType type) override;
    void ShowPanels() override;
    void SetAmount(PUType type, int amount) override;
    int GetAmount(PUType type) const override;
    void ResetAmountsToDefaults() override;
    const UIElement* GetPanel(PUType type) const override;
    const UIElement* ShopPosition(PUType type) const override;
    void ShopTutorialMode() override;
    void ClosePurchasePanel() override;

    Event<PUType>& OnPowerUpUsed() override;
    Event<>& OnPurchased() override;
    Event<>& OnOpenShop() override;

private:
    PuController& _controller;
    PUUIController& _bar;
};

}  // namespace simmer
