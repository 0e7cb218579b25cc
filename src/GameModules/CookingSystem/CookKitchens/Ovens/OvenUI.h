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
    static constexpr const char* ReduceTimeText = "Watch ad: half the time";

    OvenUI();

    Label* elapsedTimeText = nullptr;
    Label* instantFinishPriceTxt = nullptr;
    UIElement* cookInProcess = nullptr;
    Button* instantFinishCookButton = nullptr;
    Button* cookCollectButton = nullptr;
    Button* reduceTimeButton = nullptr;
    Image* ovenImage = nullptr;
    Image* cookingVfx = nullptr;

    Event<> OnCollect;
    Event<> OnInstantFinish;
    Event<> OnTimeReduce;

    // `rewardedLoaded`: the ad layer has a rewarded ad ready, so the reduce-time button can be used.
    void RefreshButtons(bool isCooking, bool isComplete, bool canBeCollected, bool rewardedLoaded = false);
    void UpdateInstantPrice(int price, long long balance);
    void UpdateTimeText(std::string text);

private:
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
