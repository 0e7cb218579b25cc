#pragma once
// The flying-icon layer: reward screens fly currency icons from where a reward is shown to the
// currency's counter. Effects are registered by name ("Coins", "Money"); each flight scatters the
// icons a little, flies them one after another into the target and reports when the last one
// arrives (the moment the reward is added).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/IAudioDevice.h"
#include "platform/ui/UIElement.h"
#include "utilities/Tween.h"

namespace simmer {

class Currency;

struct FloatingCloudEffect {
    std::string picture;  // emoji glyph
    Vec2 size{100.0f, 100.0f};
    AudioClipPtr appearClip;
    AudioClipPtr collectClip;
};

class FloatingCloud : public UIElement {
public:
    static constexpr float AppearSeconds = 0.25f;
    static constexpr float FlySeconds = 0.55f;
    static constexpr float IconDelaySeconds = 0.05f;
    static constexpr float ScatterRadius = 90.0f;

    // Stretch it over a canvas, above the counters.
    explicit FloatingCloud(std::string name = "CurrencyCloud");

    // Registers the currency's effect under its type name: its special visual when set, otherwise
    // its icon at 100 x 100.
    void RegisterCurrency(const Currency& currency);
    void RegisterEffect(std::string name, FloatingCloudEffect effect);
    bool HasEffect(std::string_view name) const { return _effects.find(name) != _effects.end(); }

    // Flies `count` icons from a canvas point to the centre of `target`. `onArrived` runs once,
    // when the last icon arrives; at once for an unknown effect or a count below 1, so a reward is
    // never lost.
    void Spawn(std::string_view effect, int count, Vec2 fromCanvas, const UIElement& target,
               std::function<void()> onArrived = {});
    void Spawn(std::string_view effect, int count, Vec2 fromCanvas, Vec2 toCanvas,
               std::function<void()> onArrived = {});

    // Icons in the air.
    int FlyingCount() const { return static_cast<int>(ChildCount()); }

    static Vec2 CanvasCenterOf(const UIElement& element);

private:
    std::map<std::string, FloatingCloudEffect, std::less<>> _effects;
};

}  // namespace simmer
