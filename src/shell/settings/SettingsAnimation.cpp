/*
 * Runs the settings column's unfolding and folding as coroutines that start one button tween after
 * another, then wait for the last and call onCompleted. The base class owns the order and the
 * delays, and the three subclasses supply only the tween for a single button. Buttons are matched
 * by index to the panel's ButtonPositions. Init must come before Show or Hide, and the animation
 * object must outlive a running routine, which works through its members.
 */
#include "shell/settings/SettingsAnimation.h"

#include "platform/core/Services.h"
#include "shell/settings/SettingsButtons.h"
#include "shell/settings/SettingsPanel.h"

namespace simmer {

namespace {

TweenEngine& Engine() {
    return *Services().tweens;
}

// Runs the setter only while the button exists.
template <class T>
std::function<void(T)> Guarded(SettingsButtonBase& button, std::function<void(SettingsButtonBase&, T)> set) {
    // The weak token expires with the button without keeping it alive. The tween may then run on
    // to its end, but it no longer touches the raw pointer.
    const std::weak_ptr<const char> alive = button.AliveToken();
    SettingsButtonBase* target = &button;
    return [alive, target, set = std::move(set)](T value) {
        if (!alive.expired()) {
            set(*target, value);
        }
    };
}

// Completion callback for the hide tweens, with the same check that the button still exists.
std::function<void()> DeactivateAtEnd(SettingsButtonBase& button) {
    const std::weak_ptr<const char> alive = button.AliveToken();
    SettingsButtonBase* target = &button;
    return [alive, target] {
        if (!alive.expired()) {
            target->SetActive(false);
        }
    };
}

}  // namespace

std::unique_ptr<SettingsAnimation> SettingsAnimation::Make(SettingsAnimationKind kind, SettingsAnimationTimings t) {
    switch (kind) {
        case SettingsAnimationKind::Fade:
            return std::make_unique<SettingsFadeAnimation>(t);
        case SettingsAnimationKind::Position:
            return std::make_unique<SettingsPositionAnimation>(t);
        case SettingsAnimationKind::Scale:
            return std::make_unique<SettingsScaleAnimation>(t);
    }
    // Reached only by a value outside the three enumerators.
    return nullptr;
}

// Keeps plain pointers and takes no ownership, so panel and buttons must stay alive while a
// routine steps through them. Null entries are allowed and skipped.
void SettingsAnimation::Init(SettingsPanel* panel, std::vector<SettingsButtonBase*> buttons) {
    settingsPanel = panel;
    settingsButtonsInfo = std::move(buttons);
}

// Only buttons active when their turn comes are unfolded. Hide leaves them inactive, so they must
// be activated again before the next Show. With the default timings three buttons start at about
// 0, 0.06 and 0.12 s and onCompleted runs at about 0.37 s (0.12 + 0.25).
Routine SettingsAnimation::Show(std::function<void()> onCompleted) {
    co_await WaitSeconds{timings.initialDelay};
    TweenHandle last;
    bool first = true;
    for (std::size_t i = 0; i < settingsButtonsInfo.size(); ++i) {
        SettingsButtonBase* button = settingsButtonsInfo[i];
        if (button == nullptr || !button->IsActive()) {
            continue;
        }
        // The delay is spent only between buttons that take part, so a skipped one leaves no gap
        // in the rhythm.
        if (!first) {
            co_await WaitSeconds{timings.elementDelay};
        }
        first = false;
        // The index counts skipped entries too, which keeps each button on its own recorded
        // position.
        last = ShowElement(*button, settingsPanel->ButtonPositions[i]);
    }
    // Waiting for the last tween is enough: all have the same duration, so the one started last
    // ends last.
    while (last.IsActive()) {
        co_await WaitFrame{};
    }
    if (onCompleted) {
        onCompleted();
    }
}

Routine SettingsAnimation::Hide(std::function<void()> onCompleted) {
    co_await WaitSeconds{timings.initialDelay};
    TweenHandle last;
    bool first = true;
    // Counts down with an unsigned index: the test comes before the decrement, so the body sees
    // size - 1 down to 0 and an empty list never enters it.
    for (std::size_t i = settingsButtonsInfo.size(); i-- > 0;) {
        SettingsButtonBase* button = settingsButtonsInfo[i];
        if (button == nullptr || !button->IsActive()) {
            continue;
        }
        if (!first) {
            co_await WaitSeconds{timings.elementDelay};
        }
        first = false;
        last = HideElement(*button, settingsPanel->ButtonPositions[i]);
    }
    while (last.IsActive()) {
        co_await WaitFrame{};
    }
    if (onCompleted) {
        onCompleted();
    }
}

// ---- Fade -------------------------------------------------------------------------------------

void SettingsFadeAnimation::AddExtraComponents() {
    for (SettingsButtonBase* button : settingsButtonsInfo) {
        if (button != nullptr) {
            button->alpha = 0.0f;
        }
    }
}

// Place and transparency are set before the first tween step, so the button does not appear opaque
// for a moment.
TweenHandle SettingsFadeAnimation::ShowElement(SettingsButtonBase& button, Vec2 position) {
    button.SetAnchoredPosition(position);
    button.SetActive(true);
    button.alpha = 0.0f;
    return Engine()
        .Float(0.0f, 1.0f, timings.elementDuration,
               Guarded<float>(button, [](SettingsButtonBase& b, float a) { b.alpha = a; }))
        .SetEase(timings.showEasing);
}

TweenHandle SettingsFadeAnimation::HideElement(SettingsButtonBase& button, Vec2 /*position*/) {
    // Starts from the present alpha, so folding a half-shown button continues from where it
    // stands.
    return Engine()
        .Float(button.alpha, 0.0f, timings.elementDuration,
               Guarded<float>(button, [](SettingsButtonBase& b, float a) { b.alpha = a; }))
        .SetEase(timings.hideEasing)
        .OnComplete(DeactivateAtEnd(button));
}

// ---- Position ---------------------------------------------------------------------------------

TweenHandle SettingsPositionAnimation::ShowElement(SettingsButtonBase& button, Vec2 position) {
    // With the default offset of 160, a button recorded at x = 0 starts at x = 160 and slides back
    // to 0, its y unchanged. HideElement makes the same trip outwards.
    const Vec2 from{position.x + timings.offsetPosition, position.y};
    button.SetAnchoredPosition(from);
    button.SetActive(true);
    return Engine()
        .Vector2(from, position, timings.elementDuration,
                 Guarded<Vec2>(button, [](SettingsButtonBase& b, Vec2 p) { b.SetAnchoredPosition(p); }))
        .SetEase(timings.showEasing);
}

TweenHandle SettingsPositionAnimation::HideElement(SettingsButtonBase& button, Vec2 position) {
    const Vec2 to{position.x + timings.offsetPosition, position.y};
    return Engine()
        .Vector2(button.AnchoredPosition(), to, timings.elementDuration,
                 Guarded<Vec2>(button, [](SettingsButtonBase& b, Vec2 p) { b.SetAnchoredPosition(p); }))
        .SetEase(timings.hideEasing)
        .OnComplete(DeactivateAtEnd(button));
}

// ---- Scale ------------------------------------------------------------------------------------

TweenHandle SettingsScaleAnimation::ShowElement(SettingsButtonBase& button, Vec2 position) {
    button.SetActive(true);
    button.SetAnchoredPosition(position);
    button.SetLocalScale(0.0f);
    return Engine()
        .Float(0.0f, 1.0f, timings.elementDuration,
               Guarded<float>(button, [](SettingsButtonBase& b, float s) { b.SetLocalScale(s); }))
        .SetEase(timings.showEasing);
}

TweenHandle SettingsScaleAnimation::HideElement(SettingsButtonBase& button, Vec2 /*position*/) {
    return Engine()
        .Float(button.LocalScale().x, 0.0f, timings.elementDuration,
               Guarded<float>(button, [](SettingsButtonBase& b, float s) { b.SetLocalScale(s); }))
        .SetEase(timings.hideEasing)
        .OnComplete(DeactivateAtEnd(button));
}

}  // namespace simmer
