#pragma once
// A counter for one currency: its icon and amount in a pill, counting up when the amount grows.
// It binds itself through InvokeOrSubcrtibe, so it may be made before the store.
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/currencies/CurrencyType.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Currency;

class CurrencyUIPanelSimple : public UIElement {
public:
    static constexpr float CountUpSeconds = 0.3f;

    CurrencyUIPanelSimple(std::string name, CurrencyType currencyType, bool initialiseOnStart = true,
                          bool useFormattedAmount = true, bool updateOnChange = true);
    ~CurrencyUIPanelSimple() override;

    // Shows the currency and, with updateOnChange, follows its changes.
    void Initialise();
    void Redraw();

    CurrencyType currencyType;
    bool useFormattedAmount;
    bool updateOnChange;

    // Flying icons aim here.
    Image& Icon() { return *_icon; }
    const Label& AmountLabel() const { return *_amount; }

private:
    Image* _icon;
    Label* _amount;
    Subscription _changed;
    TweenHandle _countUp;
    bool _initialised = false;

    void Show(std::int64_t amount);
};

}  // namespace simmer
