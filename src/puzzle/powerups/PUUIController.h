#pragma once
// The power-up bar of the in-level screen: one button per power-up in catalogue order, a floating
// message box that rises above the bar when a power-up is used, and the purchase panel. Buttons
// appear at level start from their required level on.
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzle/powerups/PUType.h"
#include "utilities/Easing.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class PUBehavior;
class PUSettings;
class PUUIBehavior;
class PUUIPurchasePanel;
class PuController;

class PUUIController : public UIElement {
public:
    static constexpr float FloatingRise = 50.0f;

    static inline Event<> OnOpenShop;

    explicit PUUIController(std::string name = "PowerUps");
    ~PUUIController() override;

    float floatingTextDelay = 1.2f;
    Ease floatingTextEasing = Ease::SineOut;

    void Initialise(PuController& controller);
    // Puts the buttons' bottom edge `bottom` canvas units above the canvas's bottom.
    void PlaceBar(float bottom);
    // Shows every button whose required level is at most levelIndex.
    void OnLevelStarted(int levelIndex);
    // Redraws all buttons and shows the used power-up's floating message.
    void OnPowerUpUsed(const PUBehavior& behavior);
    void OpenShop(const PUSettings& settings);
    void RedrawPanels();

    void HidePanels();
    void ShowPanels();
    void HidePanel(PUType type);
    void ShowPanel(PUType type);
    PUUIBehavior* GetPanel(PUType type) const;
    PUUIPurchasePanel& Shop() const { return *powerUpPurchasePanel; }

    UIElement& containerTransform() const { return *_container; }
    Image& floatingTextRectTransform() const { return *_floatingBox; }
    Label& floatingText() const { return *_floatingText; }
    const std::vector<PUUIBehavior*>& uiBehaviors() const { return _uiBehaviors; }

    PUUIPurchasePanel* powerUpPurchasePanel = nullptr;

protected:
    void OnUpdate(float deltaTime) override;

private:
    UIElement* _container = nullptr;
    Image* _floatingBox = nullptr;
    Label* _floatingText = nullptr;
    Vec2 _floatingPosition;
    float _floatingWidth = 0.0f;
    std::vector<PUUIBehavior*> _uiBehaviors;
    SubscriptionBag _subscriptions;
    TweenHandle _floating;

    void LayOutButtons();
    static float FloatingOffset(float barBottom);
};

}  // namespace simmer
