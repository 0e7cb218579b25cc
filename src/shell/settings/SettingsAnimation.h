#pragma once
// How the settings column unfolds and folds: each taking button in turn fades in, slides in from
// the side, or scales up (and the reverse, last button first, when folding).
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "utilities/Easing.h"
#include "utilities/Math.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer {

class SettingsPanel;
class SettingsButtonBase;

enum class SettingsAnimationKind { Fade, Position, Scale };

struct SettingsAnimationTimings {
    float initialDelay = 0.0f;
    float elementDelay = 0.06f;
    float elementDuration = 0.25f;  // elementFadeDuration / elementMovementDuration
    float offsetPosition = 160.0f;  // horizontal offset of the position kind
    EaseFunction showEasing = Ease::BackOut;
    EaseFunction hideEasing = Ease::BackIn;
};

class SettingsAnimation {
public:
    explicit SettingsAnimation(SettingsAnimationTimings timings) : timings(timings) {}
    virtual ~SettingsAnimation() = default;

    static std::unique_ptr<SettingsAnimation> Make(SettingsAnimationKind kind, SettingsAnimationTimings timings);

    void Init(SettingsPanel* panel, std::vector<SettingsButtonBase*> buttons);
    // Prepares what the kind needs on the buttons (the fader starts transparent).
    virtual void AddExtraComponents() {}

    Routine Show(std::function<void()> onCompleted);
    Routine Hide(std::function<void()> onCompleted);

    SettingsAnimationTimings timings;

protected:
    SettingsPanel* settingsPanel = nullptr;
    std::vector<SettingsButtonBase*> settingsButtonsInfo;

    // Starts one button's tween; `position` is its recorded place in the column.
    virtual TweenHandle ShowElement(SettingsButtonBase& button, Vec2 position) = 0;
    // The tween must deactivate the button when it ends.
    virtual TweenHandle HideElement(SettingsButtonBase& button, Vec2 position) = 0;
};

class SettingsFadeAnimation final : public SettingsAnimation {
public:
    using SettingsAnimation::SettingsAnimation;
    void AddExtraComponents() override;

protected:
    TweenHandle ShowElement(SettingsButtonBase& button, Vec2 position) override;
    TweenHandle HideElement(SettingsButtonBase& button, Vec2 position) override;
};

class SettingsPositionAnimation final : public SettingsAnimation {
public:
    using SettingsAnimation::SettingsAnimation;

protected:
    TweenHandle ShowElement(SettingsButtonBase& button, Vec2 position) override;
    TweenHandle HideElement(SettingsButtonBase& button, Vec2 position) override;
};

class SettingsScaleAnimation final : public SettingsAnimation {
public:
    using SettingsAnimation::SettingsAnimation;

protected:
    TweenHandle ShowElement(SettingsButtonBase& button, Vec2 position) override;
    TweenHandle HideElement(SettingsButtonBase& button, Vec2 position) override;
};

}  // namespace simmer
