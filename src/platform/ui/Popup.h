#pragma once
// A pop-up window: a dimmed backdrop that takes every tap, and a card that scales in with a small
// overshoot. An optional round close button sits on the card's top-right corner (named "Close",
// so "<popup>/Close" finds it). While closed the popup is inactive: it neither draws nor takes
// input, and taps on its controls are refused.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace simmer {

class Popup : public CanvasGroup {
public:
    explicit Popup(std::string name, Vec2 cardSize = {900.0f, 1000.0f}, bool closeButton = true);
    ~Popup() override;

    // Content goes here.
    Image& Card() { return *_card; }
    Image& Backdrop() { return *_backdrop; }
    // Null when made without one.
    Button* CloseButton() { return _close; }

    // Tapping the dimmed area closes the popup too.
    bool closeOnBackdrop = false;

    Event<> onOpened;
    Event<> onClosed;

    void Open();
    void Close();
    bool IsOpen() const { return _open; }
    // Popups open and on screen now (not inside a switched-off page), of every UI tree.
    static int ShownCount();

    static constexpr float OpenSeconds = 0.35f;
    static constexpr float CloseSeconds = 0.18f;

private:
    Image* _backdrop;
    Image* _card;
    Button* _close = nullptr;
    bool _open = false;
    static inline std::vector<const Popup*> _opened;
    TweenHandle _cardTween;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
