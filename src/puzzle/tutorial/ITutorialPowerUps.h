#pragma once
// The power-up side of the lesson: the buttons of the power-up bar, the stored amounts and the
// purchase panel, as the first-level tutorial drives them.
#include "puzzle/powerups/PUType.h"
#include "utilities/Event.h"

namespace simmer {

class UIElement;

class ITutorialPowerUps {
public:
    virtual ~ITutorialPowerUps() = default;

    virtual void ShowPanel(PUType type) = 0;
    virtual void HidePanel(PUType type) = 0;
    virtual void ShowPanels() = 0;
    // Sets the stored amount and redraws the button.
    virtual void SetAmount(PUType type, int amount) = 0;
    virtual int GetAmount(PUType type) const = 0;
    // Every power-up back to its authored default amount.
    virtual void ResetAmountsToDefaults() = 0;
    // The button of the type, and its refill badge (shown while the amount is 0); null when none.
    virtual const UIElement* GetPanel(PUType type) const = 0;
    virtual const UIElement* ShopPosition(PUType type) const = 0;
    // The purchase panel's tutorial look (one big buy button) and closing it.
    virtual void ShopTutorialMode() = 0;
    virtual void ClosePurchasePanel() = 0;

    // A power-up was used / bought / the purchase panel opened.
    virtual Event<PUType>& OnPowerUpUsed() = 0;
    virtual Event<>& OnPurchased() = 0;
    virtual Event<>& OnOpenShop() = 0;
};

}  // namespace simmer
