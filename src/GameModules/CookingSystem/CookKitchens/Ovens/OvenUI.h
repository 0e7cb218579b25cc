#pragma once
// The oven on the kitchen screen: its picture (idle or glowing), the time left, the instant-finish
// button with its price and the collect button.
#include <string>

#include "platform/ui/Button.h"

namespace simmer {

class OvenUI : public UIElement {
public:
    static constexpr const char* FreeText = "Free";
    static constexpr const char* CollectText = "Collect meal";

    OvenUI();

    Label* elapsedTimeText = nullptr;
    Label* instantFinishPriceTxt = nullptr;
    UIElement* cookInProcess = nullptr;
    Button* instantFinishCookButton = nullptr;
    Button* cookCollectButton = nullptr;
    Image* ovenImage = nullptr;
    Image* cookingVfx = nullptr;

    Event<> OnCollect;
    Event<> OnInstantFinish;

    void RefreshButtons(bool isCooking, bool isComplete, bool canBeCollected);
    void UpdateInstantPrice(int price, long long balance);
    void UpdateTimeText(std::string text);

private:
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
