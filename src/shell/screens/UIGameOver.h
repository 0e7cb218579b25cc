#pragma once
// The game-over screen when the dock is full: revive by a rewarded ad (three tiles go back to the
// board), replay for a life, or back to the menu.
#include "shell/flow/UIPage.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class Image;
class Label;

class UIGameOver : public UIPage {
public:
    static constexpr float OpenedAfter = 0.24f;

    UIGameOver();

    void Initialise() override;
    void ShowAnimation() override;
    void HideAnimation() override;

    void Revive();
    void Replay();
    void Menu();

    Button& ReviveButton() const { return *_revive; }
    Button& ReplayButton() const { return *_replay; }
    Button& MenuButton() const { return *_menu; }
    UIElement& LivesArea() const { return *_livesArea; }
    bool IsPulsing() const { return _pulse.IsActive(); }

private:
    Image* _backdrop = nullptr;
    Image* _card = nullptr;
    Label* _label = nullptr;
    Button* _revive = nullptr;
    Button* _replay = nullptr;
    Button* _menu = nullptr;
    UIElement* _livesArea = nullptr;
    SubscriptionBag _subscriptions;
    TweenHandle _pulse;
    TweenHandle _appear;
    TweenHandle _fade;
    bool _busy = false;
    int _showing = 0;

    void StartPulse();
};

}  // namespace simmer
