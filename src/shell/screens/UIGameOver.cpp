/*
 * Presents the failed level and leads to one of three ways on: revive, replay or menu.
 * ShowAnimation resets the widgets and starts a chain of delayed steps, and HideAnimation folds
 * the card away and reports the close afterwards. Both raise _showing, and delayed steps and the
 * ad's answer compare their captured copy with it to notice that they belong to an earlier
 * showing. _busy lets one choice through at a time and is cleared again by the next ShowAnimation.
 */
#include "shell/screens/UIGameOver.h"

#include "platform/ui/Button.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/AdsManager.h"
#include "shell/flow/GameController.h"
#include "shell/flow/UIAnimations.h"
#include "shell/flow/UIController.h"
#include "shell/screens/LevelLives.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIGame.h"

namespace simmer {

namespace {
constexpr float FadeSeconds = 0.3f;
constexpr float BackdropAlpha = 0.55f;
constexpr float PulseScale = 1.05f;
// Length of one half of the pulse, out or back; a full cycle takes 1.8 s.
constexpr float PulseSeconds = 0.9f;
}  // namespace

UIGameOver::UIGameOver() : UIPage("GameOver") {}

void UIGameOver::Initialise() {
    _backdrop = &ScreenWidgets::AddBackdrop(*root, "Background");
    SafeArea& safe = root->AddChild<SafeArea>("Safe");
    _livesArea = &safe.AddChild<UIElement>("LivesArea");
    _livesArea->Place({0.0f, 0.0f}, {340.0f, 110.0f}, {24.0f, 24.0f});

    _card = &safe.AddChild<Image>("Card");
    _card->style = UITheme::CardStyle(56.0f);
    _card->Place({0.5f, 0.5f}, {920.0f, 1040.0f}, {0.0f, 40.0f});

    Image& ribbon = _card->AddChild<Image>("Ribbon");
    ribbon.style = UITheme::RaisedStyle(UITheme::Tomato, UITheme::TomatoEdge, 40.0f);
    // The negative offset lifts the ribbon 60 above the card's top edge, so it overlaps the card
    // by the other 90.
    ribbon.Place({0.5f, 0.0f}, {760.0f, 150.0f}, {0.0f, -60.0f});
    _label = &ScreenWidgets::AddTitle(ribbon, "LevelFailedLabel", "Out of space!", 76.0f);
    _label->color = Color::White();
    _label->Stretch(30.0f, 10.0f, 30.0f, 20.0f);

    Image& picture = _card->AddChild<Image>("Picture");
    picture.emoji = "🫕";
    picture.Place({0.5f, 0.0f}, {200.0f, 190.0f}, {0.0f, 130.0f});
    Label& hint = ScreenWidgets::AddBody(*_card, "Hint", "The shelf is full. Send three tiles back and keep going?",
                                         UITheme::BodySize, UITheme::CocoaSoft);
    hint.Place({0.5f, 0.0f}, {780.0f, 130.0f}, {0.0f, 340.0f});

    _revive = &ScreenWidgets::AddButton(*_card, "ReviveButton", "Revive", ButtonLook::Secondary, {0.5f, 1.0f},
                                        {760.0f, 160.0f}, {0.0f, -340.0f});
    _replay = &ScreenWidgets::AddButton(*_card, "ReplayButton", "Replay", ButtonLook::Primary, {0.5f, 1.0f},
                                        {760.0f, 150.0f}, {0.0f, -165.0f});
    _menu = &ScreenWidgets::AddButton(*_card, "MenuButton", "Menu", ButtonLook::Card, {0.5f, 1.0f}, {480.0f, 120.0f},
                                      {0.0f, -28.0f});

    ScreenWidgets::AddButtonIcon(*_revive, "🎬", 96.0f);
    ScreenWidgets::AddButtonIcon(*_replay, "❤️", 90.0f);
    _subscriptions += _revive->onClick.Subscribe([this] { Revive(); });
    _subscriptions += _replay->onClick.Subscribe([this] { Replay(); });
    _subscriptions += _menu->onClick.Subscribe([this] { Menu(); });
}

void UIGameOver::ShowAnimation() {
    ++_showing;
    _busy = false;
    // The label's parent is the ribbon, so ribbon and text scale together. It and the buttons
    // start at zero size and stay unseen until their own step below.
    _label->Parent()->SetLocalScale(0.0f);
    _revive->SetLocalScale(0.0f);
    _replay->SetLocalScale(0.0f);
    _menu->SetLocalScale(0.0f);
    _fade.Stop();
    Image* backdrop = _backdrop;
    backdrop->style.color.a = 0.0f;
    _fade = UIAnimations::Value(*_backdrop, 0.0f, BackdropAlpha, FadeSeconds,
                                [backdrop](float a) { backdrop->style.color.a = a; });
    UIAnimations::ScaleIn(*_card, 1.05f, 0.4f);
    AdsManager* ads = Game().Ads();
    // Decided once per showing: an ad that finishes loading later does not bring the button up on
    // this one.
    _revive->SetActive(ads != nullptr && ads->IsRewardedLoaded());

    const int showing = _showing;
    _appear.Stop();
    // Times from the start of the showing: the ribbon at 0.24 s, revive at 0.24 + 0.25 = 0.49 s,
    // menu and replay at 0.24 + 0.75 = 0.99 s. Revive needs 0.5 s to scale in, so its pulse begins
    // at about 0.99 s too.
    _appear = UIAnimations::Delayed(*root, OpenedAfter, [this, showing] {
        if (showing != _showing) {
            return;
        }
        UIAnimations::ScaleIn(*_label->Parent(), 1.1f, 0.5f);
        UIElement* menu = _menu;
        UIElement* replay = _replay;
        UIAnimations::Delayed(*_menu, 0.75f, [menu] { UIAnimations::ScaleIn(*menu, 1.05f, 0.5f); });
        UIAnimations::Delayed(*_replay, 0.75f, [replay] { UIAnimations::ScaleIn(*replay, 1.05f, 0.5f); });
        UIAnimations::Delayed(*_revive, 0.25f, [this, showing] {
            if (showing == _showing) {
                // The pulse waits for the scale-in to finish, because both set the scale of the
                // same button.
                UIAnimations::ScaleIn(*_revive, 1.05f, 0.5f).OnComplete([this, showing] {
                    if (showing == _showing) {
                        StartPulse();
                    }
                });
            }
        });
        ReportOpened();
    });
}

// Runs t from 0 to 2 and maps it to a scale: 0.5 gives 0.25 of the swell, or 1.0125; 1 gives the
// full 1.05; 1.5 gives 1.0125 again. At 2 the scale is back at 1, so each loop joins the next
// without a jump.
void UIGameOver::StartPulse() {
    _pulse.Stop();
    Button* revive = _revive;
    // Quad-in on the way out, quad-out on the way back.
    _pulse = UIAnimations::Value(*_revive, 0.0f, 2.0f, PulseSeconds * 2.0f, [revive](float t) {
        const float s = t < 1.0f ? Evaluate(Ease::QuadIn, t) : 1.0f - Evaluate(Ease::QuadOut, t - 1.0f);
        revive->SetLocalScale(1.0f + (PulseScale - 1.0f) * s);
    });
    // Loops without end; the delayed step in HideAnimation stops it.
    _pulse.SetLoops(-1);
}

void UIGameOver::HideAnimation() {
    ++_showing;
    _appear.Stop();
    _fade.Stop();
    Image* backdrop = _backdrop;
    // Starts from the alpha reached so far, so hiding during the fade-in does not flash the
    // backdrop to full strength.
    _fade = UIAnimations::Value(*_backdrop, backdrop->style.color.a, 0.0f, FadeSeconds,
                                [backdrop](float a) { backdrop->style.color.a = a; });
    UIAnimations::Scale(*_card, 0.0f, FadeSeconds, Ease::BackIn);
    // Waits as long as the card takes to fold, so the page counts as closed only after it has left
    // the screen.
    UIAnimations::Delayed(*root, FadeSeconds, [this] {
        _pulse.Stop();
        ReportClosed();
    });
}

void UIGameOver::Revive() {
    AdsManager* ads = Game().Ads();
    if (_busy || !isPageDisplayed || ads == nullptr) {
        return;
    }
    // Stays set while the ad runs, which keeps Replay and Menu from acting underneath it.
    _busy = true;
    const int showing = _showing;
    ads->ShowRewardBasedVideo(
        [this, showing](bool watched) {
            // The answer can come late; if the screen has been hidden or shown again since, it
            // must not revive anything.
            if (showing != _showing || !isPageDisplayed) {
                return;
            }
            // Released first, so an ad that was not watched to its reward leaves all three choices
            // open again.
            _busy = false;
            if (!watched) {
                return;
            }
            _busy = true;
            Controller().Hide<UIGameOver>();
            Controller().Show<UIGame>();
            Game().Revive();
        },
        true);
}

void UIGameOver::Replay() {
    if (_busy || !isPageDisplayed) {
        return;
    }
    // With a life, the charged attempt is started before the level is replayed.
    if (LevelLives::HasLives()) {
        _busy = true;
        LevelLives::StartChargedAttempt();
        Controller().Hide<UIGameOver>();
        Game().ReplayLevel();
        return;
    }
    // _busy stays clear on this path, because a gained life calls Replay again and a set flag
    // would stop it at the first test. That second call checks the page and the lives afresh.
    Game().OpenAddLivesPanel([this](bool gained) {
        if (gained) {
            Replay();
        }
    });
}

void UIGameOver::Menu() {
    if (_busy || !isPageDisplayed) {
        return;
    }
    _busy = true;
    // The callback holds the controller rather than this page, and the return to the menu is
    // handed to Hide instead of being called right after it.
    GameController* game = &Game();
    Controller().Hide<UIGameOver>([game] { game->ReturnToMenu(); });
}

}  // namespace simmer
