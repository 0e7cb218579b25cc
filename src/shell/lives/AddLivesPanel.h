#pragma once
// The add-lives panel: a card that slides up over a dimmed background with the lives count, the
// time to the next life, a purchase button (one life for `liveCost` coins) and a rewarded-ad
// button. It reports through `OnPanelClosedCallback` whether a life was gained.
#include <functional>
#include <string>

#include "platform/audio/IAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/lives/ILivesView.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class AdsManager;

class AddLivesPanel : public UIElement, public ILivesPanel {
public:
    static constexpr float AnimationSeconds = 0.3f;

    // `ads` serves the rewarded ad; without one the ad button closes the panel like a failed ad.
    explicit AddLivesPanel(std::string name = "AddLivesPanel", AdsManager* ads = nullptr, std::int32_t liveCost = 300);
    ~AddLivesPanel() override;

    // Opens the panel; `onPanelClosed` hears once whether a life was gained.
    void Show(std::function<void(bool)> onPanelClosed = {});
    void Hide();
    // Buys one life for `liveCost` coins; nothing happens when the coins are short.
    void Purchase();
    void OnShowAds();

    void SetLivesCount(int count) override;
    void SetTime(const std::string& text) override;
    bool IsPanelOpened() const { return _opened; }
    // Number of add-lives panels open now.
    static int OpenedStack();

    std::int32_t liveCost;
    AudioClipPtr lifeRecievedAudio;
    Event<> OnReffil;

    Button& purchaseButton() { return *_purchaseButton; }
    Button& adsButton() { return *_adsButton; }
    Button& closeButton() { return *_closeButton; }
    Label& livesAmountText() { return *_livesAmountText; }
    Label& timeText() { return *_timeText; }
    Label& priceTxt() { return *_priceTxt; }
    Image& panel() { return *_panel; }

private:
    AdsManager* _ads;
    Image* _backgroundImage;
    Color _backgroundColor;
    Image* _panel;
    Vec2 _shownPosition{0.0f, 0.0f};
    Vec2 _hiddenPosition{0.0f, 1400.0f};
    Label* _livesAmountText;
    Label* _timeText;
    Label* _priceTxt;
    Button* _purchaseButton;
    Button* _adsButton;
    Button* _closeButton;
    std::function<void(bool)> _onPanelClosed;
    bool _opened = false;
    bool _registered = false;
    TweenHandle _fade;
    TweenHandle _slide;
    SubscriptionBag _clicks;

    void TryRegister();
    void Success();
    void Animate(bool show);
};

}  // namespace simmer
