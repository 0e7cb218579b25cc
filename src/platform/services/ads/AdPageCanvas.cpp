/*
 * Draws the simulated ad page and hands the player's taps to the callbacks inherited from IAdPage.
 * The widgets are made once, on the first Open, and later ads reuse them with new texts; until
 * then the pointers are null, which is why the other methods test _canvas first. Open stores the
 * ad kind, and Refresh reads it to choose the countdown wording. Closing only hides the canvas,
 * and the destructor removes it from the root.
 */
#include "platform/services/ads/AdPageCanvas.h"

#include <fmt/format.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

AdPageCanvas::AdPageCanvas(UIRoot& root) : _root(root) {}

AdPageCanvas::~AdPageCanvas() {
    // A page that was never opened has no canvas to remove.
    if (_canvas != nullptr) {
        _root.RemoveCanvas(*_canvas);
    }
}

void AdPageCanvas::Build() {
    _canvas = &_root.AddPortraitCanvas(CanvasName, SortOrder);

    // The backdrop takes every pointer: the game behind an ad gets no input.
    auto& backdrop = _canvas->AddChild<Image>("AdBackdrop", Color::Hex(0x1E1A17));
    backdrop.Stretch();
    backdrop.raycastTarget = true;
    backdrop.blocksInput = true;

    auto& content = backdrop.AddChild<Button>(ContentName, "", ButtonLook::Card);
    content.Place({0.5f, 0.5f}, {900.0f, 1100.0f});
    content.pressScale = 1.0f;
    _subscriptions += content.onClick.Subscribe([this] {
        // The callback is looked up at each tap, so it may be set or replaced after the widgets
        // are built; a tap with none set does nothing.
        if (onAdTapped) {
            onAdTapped();
        }
    });

    auto& picture = content.AddChild<Image>("AdPicture");
    picture.emoji = "📺";
    // The picture and the labels let pointers through, so a tap on them still reaches the card
    // button.
    picture.raycastTarget = false;
    picture.Place({0.5f, 0.0f}, {300.0f, 300.0f}, {0.0f, 90.0f});

    _title = &content.AddChild<Label>("AdTitle", "", FontFace::Title, UITheme::TitleSize, UITheme::Cocoa);
    _title->raycastTarget = false;
    // Two lines' room: "Rewarded advertisement" wraps at the title size.
    _title->Place({0.5f, 0.0f}, {820.0f, 230.0f}, {0.0f, 400.0f});

    _network = &content.AddChild<Label>("AdNetwork", "", FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    _network->raycastTarget = false;
    _network->Place({0.5f, 0.0f}, {820.0f, 80.0f}, {0.0f, 660.0f});

    _countdown = &content.AddChild<Label>("AdCountdown", "", FontFace::Title, UITheme::ButtonTextSize, UITheme::Cocoa);
    _countdown->raycastTarget = false;
    _countdown->Place({0.5f, 0.0f}, {820.0f, 100.0f}, {0.0f, 800.0f});

    _close = &backdrop.AddChild<Button>(CloseButtonName, "✕", ButtonLook::Secondary);
    _close->Place({1.0f, 0.0f}, {150.0f, 150.0f}, {-60.0f, 120.0f});
    _close->SetActive(false);
    _subscriptions += _close->onClick.Subscribe([this] {
        if (onCloseTapped) {
            onCloseTapped();
        }
    });
}

void AdPageCanvas::Open(AdFormatKind kind, const std::string& networkName, const std::string& placement) {
    if (_canvas == nullptr) {
        Build();
    }
    _kind = kind;
    _title->SetText(kind == AdFormatKind::Rewarded ? "Rewarded advertisement" : "Advertisement");
    _network->SetText(placement.empty() ? networkName : fmt::format("{} · {}", networkName, placement));
    // A reused page may still have the previous ad's close button showing.
    _close->SetActive(false);
    _canvas->SetActive(true);
}

void AdPageCanvas::Refresh(int secondsLeft, bool closeOffered, bool rewardEarned) {
    if (_canvas == nullptr) {
        return;
    }
    if (_kind == AdFormatKind::Rewarded) {
        // With 3 seconds left this reads "Reward in 3"; once the reward is earned, the seconds no
        // longer matter.
        _countdown->SetText(rewardEarned ? "Reward earned!" : fmt::format("Reward in {}", secondsLeft));
    } else {
        // An interstitial shows the bare number, and 0 clears the label.
        _countdown->SetText(secondsLeft > 0 ? fmt::format("{}", secondsLeft) : "");
    }
    if (_close->IsActiveSelf() != closeOffered) {
        _close->SetActive(closeOffered);
    }
}

void AdPageCanvas::Close() {
    if (_canvas != nullptr) {
        _canvas->SetActive(false);
    }
}

bool AdPageCanvas::IsOpen() const {
    return _canvas != nullptr && _canvas->IsActiveSelf();
}

}  // namespace simmer
