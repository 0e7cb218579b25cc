#pragma once
// The animated hand of the tutorials: a hand picture over a soft pulse disc, playing one named
// animation state at a time. The element's pivot is the point the fingertip touches.
#include <cstdint>
#include <string_view>

#include "platform/ui/UIElement.h"
#include "utilities/Tween.h"

namespace simmer {

class Image;

// The id of an animation state name (FNV-1a), the same for the same name in every run.
constexpr std::int32_t AnimatorStateHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

class PointerAnimator final : public UIElement {
public:
    static constexpr float HandSize = 170.0f;
    static constexpr float PulseSize = 150.0f;
    // One tap of the "Click" state: reach, press, pulse, lift.
    static constexpr float ClickSeconds = 1.1f;
    // How far the hand lifts off the target between taps, in canvas units.
    static constexpr float LiftDistance = 46.0f;

    static constexpr std::int32_t ClickState = AnimatorStateHash("Click");

    explicit PointerAnimator(std::string name = "Pointer");
    ~PointerAnimator() override;

    // Plays the state from its start; an unknown state shows the hand still on the target.
    void Play(std::int32_t stateHash);
    void Stop();
    std::int32_t CurrentState() const { return _state; }
    // The hand points down from above (for targets low on the screen) instead of up from below.
    void SetFromAbove(bool fromAbove);
    bool IsFromAbove() const { return _fromAbove; }

    Image& Hand() const { return *_hand; }
    Image& Pulse() const { return *_pulse; }

private:
    Image* _hand = nullptr;
    Image* _pulse = nullptr;
    TweenHandle _loop;
    std::int32_t _state = 0;
    bool _fromAbove = false;

    // Lays out the pictures for one moment of the click (phase 0..1).
    void ApplyClick(float phase);
};

}  // namespace simmer
