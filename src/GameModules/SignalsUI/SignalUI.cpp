/*
 * Keeps a badge's picture in step with its attached listeners. The hub hands listeners over
 * through Attach, their OnChange leads to Refresh, and Refresh alone decides whether the picture
 * shows.
 */
#include "GameModules/SignalsUI/SignalUI.h"

#include <algorithm>

#include "GameModules/SignalsUI/Signal.h"
#include "GameModules/SignalsUI/Signals.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"

namespace simmer {

SignalUI::SignalUI(std::string name, SignalType types, float side) : UIElement(std::move(name)), types(types) {
    SetSize({side, side});
    image = &AddChild<Image>("Badge", UITheme::Tomato);
    image->Stretch();
    // Half the side makes a disc: side 64 gives radius 32.
    image->style.cornerRadius = side / 2.0f;
    image->style.borderWidth = side * 0.08f;
    image->style.borderColor = Color::White();
    image->style.shadow = true;
    image->style.shadowOffset = {0.0f, 4.0f};
    image->style.shadowBlur = 10.0f;
    auto& mark = image->AddChild<Label>("Mark", "!", FontFace::Title, side * 0.7f, Color::White());
    mark.Stretch(0.0f, -2.0f, 0.0f, 0.0f);
    // Taps go through to the button under it.
    image->raycastTarget = false;
    mark.raycastTarget = false;
    image->SetActive(false);
}

// Unregister comes back through DetachAll into Refresh, so it must run while the image still
// exists.
SignalUI::~SignalUI() {
    _pop.Stop();
    if (Signals::instance != nullptr) {
        Signals::instance->Unregister(*this);
    }
}

// Checked every update because the hub may be created, or replaced, after the badge.
void SignalUI::OnUpdate(float /*deltaTime*/) {
    if (Signals::instance != nullptr && !Signals::instance->IsRegistered(*this)) {
        Signals::instance->Register(*this);
    }
}

void SignalUI::Attach(const std::vector<Signal*>& listeners) {
    for (Signal* listener : listeners) {
        // The hub passes its full list at each join, so known listeners are skipped. A badge for
        // kinds 1 and 2 takes listener 2 but not 8.
        if (!ShowsSignal(types, listener->types) ||
            std::find(onSignals.begin(), onSignals.end(), listener) != onSignals.end()) {
            continue;
        }
        onSignals.push_back(listener);
        _links.push_back({listener, listener->OnChange.Subscribe([this](Signal&) { Refresh(); })});
    }
    Refresh();
}

// The listener may be mid-destruction, so only its address is used; it must leave onSignals before
// Refresh reads the rest.
void SignalUI::Detach(Signal& listener) {
    std::erase(onSignals, &listener);
    std::erase_if(_links, [&listener](const Link& link) { return link.listener == &listener; });
    Refresh();
}

void SignalUI::DetachAll() {
    onSignals.clear();
    _links.clear();
    Refresh();
}

void SignalUI::ForceHide(bool hide) {
    hidden = hide;
    Refresh();
}

void SignalUI::Refresh() {
    const bool any = std::any_of(onSignals.begin(), onSignals.end(), [](const Signal* s) { return s->IsActive(); });
    const bool show = any && !hidden;
    // Without this exit, each listener event would replay the pop on a lit badge.
    if (show == image->IsActiveSelf()) {
        return;
    }
    image->SetActive(show);
    _pop.Stop();
    if (show) {
        _pop = UIAnimations::ScaleFromTo(*image, 0.4f, 1.0f, PopSeconds, Ease::BackOut);
    } else {
        // A stopped pop can leave the picture part-scaled.
        image->SetLocalScale(1.0f);
    }
}

bool SignalUI::IsLit() const {
    return image->IsActiveSelf();
}

SignalUI& SignalUI::AddTo(UIElement& target, std::string name, SignalType types, Vec2 offset, float side) {
    auto& badge = target.AddChild<SignalUI>(std::move(name), types, side);
    badge.Place({1.0f, 0.0f}, {side, side}, offset);
    return badge;
}

}  // namespace simmer
