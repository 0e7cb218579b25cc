#pragma once
// The basket bar: what the chosen units cost, whether the money reaches, and the buy button (which
// stays tappable in every state).
#include <cstdint>

#include "platform/ui/Button.h"

namespace simmer {

class MarketBasketUI : public UIElement {
public:
    static constexpr const char* NoItemsSelectedText = "Tap goods to fill your basket";
    static constexpr const char* NotEnoughBalanceText = "Not enough money";
    static constexpr const char* BuyText = "Buy";

    MarketBasketUI();

    Button* buyButton = nullptr;
    Label* notEnoughBalance = nullptr;
    Label* priceTxt = nullptr;
    Label* noItemsSelectedTxt = nullptr;
    UIElement* priceObject = nullptr;
    // Where the basket's own list sits.
    UIElement* basketArea = nullptr;

    Event<> OnTryPurchase;

    void Refresh(std::int64_t price, std::int64_t balance);

    enum class State { Empty, Enough, NotEnough };
    State CurrentState() const { return _state; }

private:
    State _state = State::Empty;
    Subscription _tap;
};

}  // namespace simmer
