#pragma once
// A badge: a small tomato disc with "!" at a corner of its button, lit while any listener of the
// kinds it shows is active and it is not force-hidden. It joins the hub the first frame it is on
// screen (and again whenever it is on screen while the hub exists but it is not in it), and leaves
// it when it is destroyed.
#include <string>
#include <vector>

#include "GameModules/SignalsUI/SignalType.h"
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Image;
class Signal;

class SignalUI : public UIElement {
public:
    static constexpr float Side = 64.0f;
    static constexpr float PopSeconds = 0.3f;

    SignalUI(std::string name, SignalType types, float side = Side);
    ~SignalUI() override;

    // The kinds this badge shows.
    SignalType types;
    // The picture lit while a listener is active.
    Image* image = nullptr;
    // Force-hidden by a condition: stays dark whatever the listeners say.
    bool hidden = false;
    // The listeners attached to this badge.
    std::vector<Signal*> onSignals;

    // Attaches, once each, the listeners whose kind this badge shows; then refreshes.
    void Attach(const std::vector<Signal*>& listeners);
    void Detach(Signal& listener);
    void DetachAll();
    // Shows the picture when any attached listener is active, unless hidden.
    void Refresh();
    void ForceHide(bool hide);

    // The picture is shown (whether its screen is).
    bool IsLit() const;
    // Puts the badge at the top-right corner of `target`, moved by `offset` (out of it, by default).
    static SignalUI& AddTo(UIElement& target, std::string name, SignalType types, Vec2 offset = {14.0f, -14.0f},
                           float side = Side);

protected:
    void OnUpdate(float deltaTime) override;

private:
    struct Link {
        Signal* listener;
        Subscription change;
    };
    std::vector<Link> _links;
    TweenHandle _pop;
};

}  // namespace simmer
