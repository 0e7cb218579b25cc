/*
 * Builds a power-up button from code and keeps it in step with the behaviour it is bound to. The
 * constructor creates the child images once; Initialise then binds behaviour, settings and bridge
 * and leaves the button hidden until Activate shows it. Redraw picks between the count and the
 * refill badges, while a press either raises the shop event or asks the controller to use the
 * power-up. Both animations write the button's local scale through tweens.
 */
#include "puzzle/powerups/PUUIBehavior.h"

#include "platform/ui/UITheme.h"
#include "puzzle/powerups/PUBehavior.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/powerups/PowerUpsBridge.h"
#include "puzzle/powerups/PuController.h"

namespace simmer {

namespace {
// Side of the two corner badges; half of it as the corner radius, 33, makes them round.
constexpr float Badge = 66.0f;
}

PUUIBehavior::PUUIBehavior(std::string name) : Button(std::move(name), std::string(), ButtonLook::Plain) {
    SetSize({Side, Side});
    _backgroundImage = &AddChild<Image>("Background", Color::White());
    _backgroundImage->Stretch();
    _backgroundImage->style = UITheme::RaisedStyle(Color::White(), UITheme::CardBorder, 40.0f);
    _backgroundImage->style.borderWidth = 3.0f;
    _backgroundImage->style.borderColor = Color::Hex(0xFFFFFF, 0.9f);
    _backgroundImage->style.shadow = true;

    _iconImage = &AddChild<Image>("Icon");
    _iconImage->Place({0.5f, 0.5f}, {104.0f, 104.0f}, {0.0f, -4.0f});

    _busyStateVisuals = &AddChild<Image>("Busy", Color::Hex(0x4A3426, 0.35f));
    _busyStateVisuals->Stretch();
    _busyStateVisuals->style.cornerRadius = 40.0f;
    _busyStateVisuals->SetActive(false);

    _amountContainer = &AddChild<Image>("Amount", UITheme::Tomato);
    _amountContainer->Place({1.0f, 0.0f}, {Badge, Badge}, {14.0f, -14.0f});
    _amountContainer->style.cornerRadius = Badge * 0.5f;
    _amountContainer->style.borderWidth = 4.0f;
    _amountContainer->style.borderColor = Color::White();
    _amountText = &_amountContainer->AddChild<Label>("AmountText", "0", FontFace::Title, 38.0f, Color::White());
    _amountText->Stretch();
    _amountText->SetWordWrap(false);

    // Takes the same corner as the count badge; Redraw shows exactly one of the two.
    _amountPurchase = &AddChild<Image>("AmountPurchase", UITheme::Basil);
    _amountPurchase->Place({1.0f, 0.0f}, {Badge, Badge}, {14.0f, -14.0f});
    _amountPurchase->style.cornerRadius = Badge * 0.5f;
    _amountPurchase->style.borderWidth = 4.0f;
    _amountPurchase->style.borderColor = Color::White();
    auto& plus = _amountPurchase->AddChild<Label>("Plus", "+", FontFace::Title, 48.0f, Color::White());
    plus.Stretch(0.0f, 0.0f, 0.0f, 6.0f);

    // The refill badge: a small ad sign under the button, shown with the "+" when none are left.
    _watchAds = &AddChild<Image>("WatchAds", UITheme::Carrot);
    _watchAds->Place({0.5f, 1.0f}, {96.0f, 46.0f}, {0.0f, -8.0f});
    _watchAds->style.cornerRadius = 23.0f;
    auto& ad = _watchAds->AddChild<Label>("AdText", "AD", FontFace::Title, 30.0f, Color::White());
    ad.Stretch();
    ad.SetWordWrap(false);

    _click = onClick.Subscribe([this] { Click(); });
}

// Both tweens' callbacks capture this button, so they are stopped before it goes away.
PUUIBehavior::~PUUIBehavior() {
    _bounce.Stop();
    _show.Stop();
}

// The behaviour must already have its settings, as ApplyVisuals reads them at once. The behaviour,
// settings and bridge are kept as plain pointers, so they have to outlive their use here.
void PUUIBehavior::Initialise(PUBehavior& behavior, const PowerUpsBridge* bridge) {
    _behavior = &behavior;
    _settings = behavior.settings;
    _bridge = bridge;
    ApplyVisuals();
    Redraw();
    SetActive(false);
}

void PUUIBehavior::ApplyVisuals() {
    _iconImage->emoji = _settings->icon;
    _iconImage->SetColor(Color::White());
    _backgroundImage->SetColor(_settings->backgroundColor);
    // The edge is the background moved a quarter of the way towards the cocoa colour, so it
    // follows each power-up's own colour.
    _backgroundImage->style.edgeColor = Color::Lerp(_settings->backgroundColor, UITheme::Cocoa, 0.25f);
}

void PUUIBehavior::Redraw() {
    // No behaviour is bound before Initialise, so an early redraw does nothing.
    if (_behavior == nullptr) {
        return;
    }
    const int amount = _settings->Amount();
    // Zero and negative amounts both count as empty, which also keeps a negative number off the
    // badge.
    const bool empty = amount <= 0;
    _watchAds->SetActive(empty);
    _amountPurchase->SetActive(empty);
    _amountContainer->SetActive(!empty);
    if (!empty) {
        _amountText->SetText(std::to_string(amount));
    }
    // Without this setting the overlay keeps the hidden state given in the constructor, even while
    // the behaviour is busy.
    if (_settings->visualiseActiveState) {
        _busyStateVisuals->SetActive(_behavior->IsBusy());
    }
    // Clears the dirty flag only once the visuals match the behaviour's state.
    _behavior->OnRedrawn();
}

void PUUIBehavior::Click() {
    if (_behavior == nullptr) {
        return;
    }
    // Checked before the busy state, so an empty power-up opens the shop even while its effect is
    // running.
    if (_settings->Amount() <= 0) {
        OnOpenShop.Raise(_settings);
        if (_bridge != nullptr) {
            _bridge->PlaySound(ButtonSound, 1.0f, 1.0f);
        }
        return;
    }
    // A busy behaviour is refused without asking the controller. The sound and the bounce come
    // only after UsePowerUp has returned true.
    if (!_behavior->IsBusy() && PuController::instance != nullptr &&
        PuController::instance->UsePowerUp(_settings->type)) {
        if (_bridge != nullptr) {
            _bridge->PlaySound(ButtonSound, 1.0f, 1.0f);
        }
        Bounce();
    } else if (_bridge != nullptr) {
        // A refused use makes no sound, not even the click of the press.
        _bridge->RefusePress();
    }
}

void PUUIBehavior::Bounce() {
    TweenEngine* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    // Ends an earlier bounce, so that quick presses do not leave two of them writing the scale.
    _bounce.Stop();
    // The callback checks this token before touching the button, so a tick after the button's
    // destruction does nothing.
    const std::weak_ptr<const char> alive = AliveToken();
    _bounce = tweens
                  ->Float(0.0f, 1.0f, 0.3f,
                          [this, alive](float t) {
                              if (!alive.expired()) {
                                  // Up by 12 % and back, as a quick swell.
                                  SetLocalScale(1.0f + 0.12f * std::sin(t * 3.14159265f));
                              }
                          })
                  .SetEase(Ease::SineOut);
}

void PUUIBehavior::Activate() {
    SetActive(true);
    Redraw();
    TweenEngine* tweens = Tweens();
    _show.Stop();
    // With no tween engine the button goes straight to full size instead of staying at whatever
    // scale it had.
    if (tweens == nullptr) {
        SetLocalScale(1.0f);
        return;
    }
    // Set before the tween starts, so the button does not show at its old size first. BackOut runs
    // slightly past 1 before it settles there.
    SetLocalScale(0.0f);
    const std::weak_ptr<const char> alive = AliveToken();
    _show = tweens
                ->Float(0.0f, 1.0f, ShowSeconds,
                        [this, alive](float s) {
                            if (!alive.expired()) {
                                SetLocalScale(s);
                            }
                        })
                .SetEase(Ease::BackOut);
}

// Uses the refill badge's centre rather than the button's own.
Vec2 PUUIBehavior::ShopPosition() const {
    return _watchAds->PixelCenter();
}

}  // namespace simmer
