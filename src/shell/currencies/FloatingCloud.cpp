/*
 * Flies bursts of icons from a point to a counter, using effects registered by name. Spawn turns
 * canvas positions into local ones and creates the icons, each of which pops out to a scattered
 * spot and then flies to the target. The two stages are chained through tween completion, and a
 * counter shared by the burst runs the arrival callback after the last icon lands. The tweens
 * check a token before touching an icon, as it may be destroyed first.
 */
#include "shell/currencies/FloatingCloud.h"

#include <cmath>
#include <memory>

#include "platform/core/Services.h"
#include "platform/ui/Image.h"
#include "shell/audio/AudioController.h"
#include "shell/currencies/Currency.h"

namespace simmer {

namespace {

// One instance is shared by all icons of a burst and lives as long as a tween callback still holds
// it.
struct Flight {
    int remaining = 0;
    std::function<void()> onArrived;
};

}  // namespace

FloatingCloud::FloatingCloud(std::string name) : UIElement(std::move(name)) {
    Stretch();
    // The layer stretches over its parent, so it must let input through to the elements beneath
    // it.
    raycastTarget = false;
    blocksInput = false;
}

void FloatingCloud::RegisterCurrency(const Currency& currency) {
    FloatingCloudEffect effect;
    effect.picture =
        currency.floatingCloud.specialVisual.empty() ? currency.icon : currency.floatingCloud.specialVisual;
    effect.appearClip = AudioController::LoadClip(currency.floatingCloud.AppearAudioClip);
    effect.collectClip = AudioController::LoadClip(currency.floatingCloud.CollectAudioClip);
    // The type name is the effect key, so callers spawn a currency's icons with "Coins" or
    // "Money".
    RegisterEffect(std::string(CurrencyTypeName(currency.currencyType)), std::move(effect));
}

void FloatingCloud::RegisterEffect(std::string name, FloatingCloudEffect effect) {
    _effects.insert_or_assign(std::move(name), std::move(effect));
}

Vec2 FloatingCloud::CanvasCenterOf(const UIElement& element) {
    const Quad q = element.CanvasQuad();
    // Averaging the four corners gives the middle even when the element is rotated or scaled.
    return {(q[0].x + q[1].x + q[2].x + q[3].x) * 0.25f, (q[0].y + q[1].y + q[2].y + q[3].y) * 0.25f};
}

void FloatingCloud::Spawn(std::string_view effect, int count, Vec2 fromCanvas, const UIElement& target,
                          std::function<void()> onArrived) {
    // The target's quad is read next, so the layout has to be up to date first.
    EnsureLayout();
    Spawn(effect, count, fromCanvas, CanvasCenterOf(target), std::move(onArrived));
}

void FloatingCloud::Spawn(std::string_view effectName, int count, Vec2 fromCanvas, Vec2 toCanvas,
                          std::function<void()> onArrived) {
    const auto it = _effects.find(effectName);
    TweenEngine* tweens = Tweens();
    // When nothing can fly, the callback still runs at once, so whatever waits for the arrival
    // goes ahead.
    if (it == _effects.end() || count < 1 || tweens == nullptr) {
        if (onArrived) {
            onArrived();
        }
        return;
    }
    const FloatingCloudEffect& effect = it->second;
    EnsureLayout();
    // Icons are placed relative to this layer's corner: with the layer at (20, 10), canvas point
    // (120, 60) becomes (100, 50).
    const Vec2 origin{Rect().x, Rect().y};
    const Vec2 from{fromCanvas.x - origin.x, fromCanvas.y - origin.y};
    const Vec2 to{toCanvas.x - origin.x, toCanvas.y - origin.y};
    auto flight = std::make_shared<Flight>(Flight{count, std::move(onArrived)});
    AudioController::PlaySound(effect.appearClip, 1.0f, 1.0f, 0.1f);

    for (int i = 0; i < count; ++i) {
        Image& icon = AddChild<Image>("FlyingIcon");
        icon.emoji = effect.picture;
        icon.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        icon.SetSizeDelta(effect.size);
        icon.SetAnchoredPosition(from);
        icon.SetLocalScale(0.0f);
        icon.raycastTarget = false;

        // Evenly spread angles with a little seeded jitter, so a burst looks like a handful.
        const float jitter = HasServices() && Services().random != nullptr ? Services().random->Range(-0.4f, 0.4f) : 0;
        // Jitter shifts an icon by up to 0.4 of a step. With four icons a step is 90 degrees, so
        // each strays at most 36 and neighbours stay at least 18 apart.
        const float angle = 2.0f * Pi * (static_cast<float>(i) + jitter) / static_cast<float>(count);
        // A single icon has nothing to spread from, so it grows on the spot.
        const float radius = count == 1 ? 0.0f : ScatterRadius;
        const Vec2 scattered{from.x + std::cos(angle) * radius, from.y + std::sin(angle) * radius};

        const std::weak_ptr<const char> alive = icon.AliveToken();
        Image* iconPtr = &icon;
        // Each icon starts a little after the one before it, so the burst leaves as a stream.
        const float delay = IconDelaySeconds * static_cast<float>(i);
        // The clip is copied into the callbacks, so replacing the effect during a flight does not
        // affect icons already under way.
        const AudioClipPtr collect = effect.collectClip;
        auto fly = [this, alive, iconPtr, scattered, to, flight, collect, tweens] {
            if (alive.expired()) {
                return;
            }
            tweens
                ->Vector2(scattered, to, FlySeconds,
                          [alive, iconPtr](Vec2 p) {
                              if (!alive.expired()) {
                                  iconPtr->SetAnchoredPosition(p);
                              }
                          })
                .SetEase(Ease::SineIn)
                .OnComplete([this, alive, iconPtr, flight, collect] {
                    AudioController::PlaySound(collect, 1.0f, 1.0f, 0.05f);
                    if (!alive.expired()) {
                        DestroyChild(*iconPtr);
                    }
                    // Icons may land in any order; the one that brings the count to zero reports
                    // the arrival.
                    if (--flight->remaining == 0 && flight->onArrived) {
                        auto done = std::move(flight->onArrived);
                        done();
                    }
                });
        };
        tweens
            ->Float(0.0f, 1.0f, AppearSeconds,
                    [alive, iconPtr, from, scattered](float t) {
                        if (alive.expired()) {
                            return;
                        }
                        // The BackOut ease passes 1 before settling, so the icon briefly grows
                        // beyond full size and overshoots its scattered spot.
                        iconPtr->SetLocalScale(t);
                        iconPtr->SetAnchoredPosition(
                            {from.x + (scattered.x - from.x) * t, from.y + (scattered.y - from.y) * t});
                    })
            .SetEase(Ease::BackOut)
            .SetDelay(delay)
            .OnComplete(std::move(fly));
    }
}

}  // namespace simmer
