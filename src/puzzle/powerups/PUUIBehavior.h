#pragma once
// One power-up button of the bar: the icon on the power-up's colour, the amount badge, a "+" refill
// badge when none are left, and a busy look while the power-up runs. A press uses the power-up, or
// opens the shop when none are left.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class PUBehavior;
class PUSettings;
struct PowerUpsBridge;

class PUUIBehavior : public Button {
public:
    static constexpr float Side = 170.0f;
    static constexpr float ShowSeconds = 0.3f;
    static constexpr const char* ButtonSound = "buttonSound";

    explicit PUUIBehavior(std::string name);
    ~PUUIBehavior() override;

    // Raised with the settings when a press finds none left.
    Event<const PUSettings*> OnOpenShop;

    void Initialise(PUBehavior& behavior, const PowerUpsBridge* bridge);
    void ApplyVisuals();
    void Redraw();
    void Click();
    // Shown, growing from 0 to full size over 0.3 s.
    void Activate();

    PUBehavior* Behavior() const { return _behavior; }
    const PUSettings* Settings() const { return _settings; }
    // The refill badge's centre in output pixels (the tutorial points at it).
    Vec2 ShopPosition() const;

    Image& backgroundImage() const { return *_backgroundImage; }
    Image& iconImage() const { return *_iconImage; }
    UIElement& amountContainerObject() const { return *_amountContainer; }
    Label& amountText() const { return *_amountText; }
    UIElement& amountPurchaseObject() const { return *_amountPurchase; }
    UIElement& busyStateVisualsObject() const { return *_busyStateVisuals; }
    UIElement& watchAds() const { return *_watchAds; }

private:
    PUBehavior* _behavior = nullptr;
    const PUSettings* _settings = nullptr;
    const PowerUpsBridge* _bridge = nullptr;
    Image* _backgroundImage = nullptr;
    Image* _iconImage = nullptr;
    Image* _amountContainer = nullptr;
    Label* _amountText = nullptr;
    Image* _amountPurchase = nullptr;
    Image* _busyStateVisuals = nullptr;
    Image* _watchAds = nullptr;
    TweenHandle _bounce;
    TweenHandle _show;
    Subscription _click;

    void Bounce();
};

}  // namespace simmer
