#pragma once
// The power-up shop: a card over a dimmed screen with the power-up's picture, the amount one
// purchase gives, its description and price, a buy button and (while a rewarded ad is loaded) a
// free refill for an ad. The tutorial shows it with one big buy button and nothing else.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class PUSettings;
class PuController;

class PUUIPurchasePanel : public UIElement {
public:
    static constexpr const char* NormalTitle = "OUT OF POWER-UPS";
    static constexpr const char* TutorialTitle = "purchase power-ups";
    static constexpr const char* AmountFormat = "x{0}";
    static constexpr const char* ButtonSound = "buttonSound";
    static constexpr float AnimationSeconds = 0.25f;

    explicit PUUIPurchasePanel(std::string name = "PurchasePanel");
    ~PUUIPurchasePanel() override;

    void Initialise(PuController& controller);
    void Show(const PUSettings& settings);
    void ClosePurchasePUPanel();
    void NormalMode();
    void TutorialMode();
    // The buy and ad buttons' actions (also what their presses do).
    void Purchase();
    void WatchAd();

    bool IsOpened() const { return _opened; }
    bool IsTutorialMode() const { return _tutorial; }
    const PUSettings* CurrentSettings() const { return _settings; }

    Image& powerUpPurchasePanel() const { return *_panel; }
    Image& powerUpPurchasePreview() const { return *_preview; }
    Label& title() const { return *_title; }
    Label& powerUpPurchaseAmountText() const { return *_amountText; }
    Label& powerUpPurchaseDescriptionText() const { return *_descriptionText; }
    Label& powerUpPurchasePriceText() const { return *_priceText; }
    Label& powerUpPurchasePriceTextBig() const { return *_priceTextBig; }
    Image& powerUpPurchaseIcon() const { return *_currencyIcon; }
    Button& smallCloseButton() const { return *_smallClose; }
    Button& bigCloseButton() const { return *_bigClose; }
    Button& purchaseButton() const { return *_purchase; }
    Button& adsButton() const { return *_ads; }
    Button& purchaseButtonBig() const { return *_purchaseBig; }
    Image& currencyPanel() const { return *_currencyPanel; }
    Label& currencyAmountText() const { return *_currencyAmount; }

private:
    PuController* _controller = nullptr;
    const PUSettings* _settings = nullptr;
    bool _opened = false;
    bool _tutorial = false;
    Image* _backdrop = nullptr;
    Image* _panel = nullptr;
    Image* _preview = nullptr;
    Label* _title = nullptr;
    Label* _amountText = nullptr;
    Label* _descriptionText = nullptr;
    Label* _priceText = nullptr;
    Label* _priceTextBig = nullptr;
    Image* _currencyIcon = nullptr;
    Image* _currencyIconBig = nullptr;
    Button* _smallClose = nullptr;
    Button* _bigClose = nullptr;
    Button* _purchase = nullptr;
    Button* _ads = nullptr;
    Button* _purchaseBig = nullptr;
    Image* _currencyPanel = nullptr;
    Label* _currencyAmount = nullptr;
    SubscriptionBag _clicks;
    Subscription _bigClick;
    TweenHandle _scale;

    void RefreshCurrency();
    void RefreshAdButton();
    void PlayButtonSound() const;
};

}  // namespace simmer
