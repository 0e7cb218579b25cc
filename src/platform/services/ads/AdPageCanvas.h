#pragma once
// The simulated network's ad page: a canvas above every other that covers the screen (so nothing
// behind it takes input), shows a mock advertisement with a countdown, and offers the close button
// "AdCloseButton" once closing is allowed. Tapping the ad itself ("AdContent") counts as a click.
#include <string>

#include "platform/services/ads/IAdPage.h"
#include "utilities/Event.h"

namespace simmer {

class UIRoot;
class Canvas;
class Label;
class Button;

class AdPageCanvas final : public IAdPage {
public:
    static constexpr const char* CanvasName = "AdPage";
    static constexpr const char* CloseButtonName = "AdCloseButton";
    static constexpr const char* ContentName = "AdContent";
    static constexpr int SortOrder = 30000;

    explicit AdPageCanvas(UIRoot& root);
    ~AdPageCanvas() override;

    void Open(AdFormatKind kind, const std::string& networkName, const std::string& placement) override;
    void Refresh(int secondsLeft, bool closeOffered, bool rewardEarned) override;
    // Hides the page; the canvas stays (a close tapped from inside it must not free the button).
    void Close() override;
    bool IsOpen() const override;

private:
    void Build();

    UIRoot& _root;
    Canvas* _canvas = nullptr;
    Label* _title = nullptr;
    Label* _network = nullptr;
    Label* _countdown = nullptr;
    Button* _close = nullptr;
    AdFormatKind _kind = AdFormatKind::Interstitial;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
