/*
 * Builds the loading screen on its own canvas and keeps it in step with the loading routine
 * through two subscriptions. Progress reports move the bar and replace the message; the finish
 * report lets input through, fades the page out and then switches the canvas off. The steam's
 * motion runs beside this until the fade completes or the screen is destroyed.
 */
#include "shell/flow/LoadingScreen.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/GameLoading.h"
#include "shell/flow/PageRoot.h"
#include "shell/flow/UIAnimations.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

LoadingScreen::LoadingScreen(UIRoot& ui, GameLoading& loading) {
    _canvas = &ui.AddPortraitCanvas("Loading Screen", SortOrder);
    _root = &_canvas->AddChild<PageRoot>("LoadingScreen");
    _root->Stretch();
    ScreenWidgets::AddKitchenBackground(*_root);

    UIElement& centre = _root->AddChild<UIElement>("Centre");
    centre.Place({0.5f, 0.5f}, {900.0f, 900.0f}, {0.0f, -120.0f});
    Image& pot = centre.AddChild<Image>("Picture");
    pot.emoji = "🍲";
    pot.Place({0.5f, 0.0f}, {340.0f, 320.0f}, {0.0f, 40.0f});
    Image& steam = centre.AddChild<Image>("Steam");
    steam.emoji = "♨️";
    steam.Place({0.5f, 0.0f}, {120.0f, 120.0f}, {0.0f, -60.0f});
    Label& title = ScreenWidgets::AddTitle(centre, "Title", "Simmer", 150.0f);
    title.Place({0.5f, 0.0f}, {900.0f, 190.0f}, {0.0f, 390.0f});
    Label& tagline =
        ScreenWidgets::AddBody(centre, "Tagline", "Match three. Cook. Come back tomorrow.", 42.0f, UITheme::CocoaSoft);
    tagline.Place({0.5f, 0.0f}, {900.0f, 80.0f}, {0.0f, 580.0f});

    _bar = &_root->AddChild<ProgressBar>("LoadingBar", 0.0f);
    _bar->Place({0.5f, 1.0f}, {760.0f, 64.0f}, {0.0f, -300.0f});
    _bar->fillColor = UITheme::Carrot;
    _message = &ScreenWidgets::AddBody(*_root, "LoadingMessage", loading.Message(), UITheme::BodySize, UITheme::Cocoa);
    _message->Place({0.5f, 1.0f}, {760.0f, 70.0f}, {0.0f, -200.0f});

    // The tween's function runs after the constructor has returned, so it holds a copied pointer
    // to the element.
    UIElement* steamElement = &steam;
    _bob = UIAnimations::Value(
        steam, 0.0f, 1.0f, 0.9f,
        [steamElement](float t) {
            // The height goes from -60 at t = 0 through -72 at t = 0.5 to -84 at t = 1.
            steamElement->SetAnchoredPosition({0.0f, -60.0f - 24.0f * t});
        },
        Ease::SineInOut);
    _bob.SetLoops(-1, true);

    _subscriptions += loading.OnLoading.Subscribe([this](float progress, const std::string& message) {
        _bar->SetValue(progress, 0.15f);
        _message->SetText(message);
    });
    _subscriptions += loading.OnLoadingFinished.Subscribe([this] {
        // Input goes off before the fade starts, so the page underneath can be used while this one
        // is still fading.
        _root->inputEnabled = false;
        PageRoot* root = _root;
        Canvas* canvas = _canvas;
        _fade = UIAnimations::Value(*_root, 1.0f, 0.0f, FadeSeconds, [root](float a) { root->alpha = a; });
        _fade.OnComplete([this, canvas] {
            _bob.Stop();
            canvas->SetActive(false);
        });
    });
}

// The callbacks capture this object, so the tweens and subscriptions must end with it.
LoadingScreen::~LoadingScreen() {
    _fade.Stop();
    _bob.Stop();
    _subscriptions.Clear();
}

// A half-faded page (alpha 0.5) still counts as visible; at alpha 0 it does not, even if the
// canvas is still active.
bool LoadingScreen::IsVisible() const {
    return _canvas->IsActiveSelf() && _root->alpha > 0.0f;
}

}  // namespace simmer
