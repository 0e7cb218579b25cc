#pragma once
// A panel of the cooking and live-ops screens, shown and hidden at once: alpha, interactivity and
// input blocking switch together, and a hidden panel's object goes inactive so it costs nothing.
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "utilities/Event.h"

namespace simmer {

class CanvasGroupUI : public CanvasGroup {
public:
    explicit CanvasGroupUI(std::string name);

    Event<> OnShow;
    Event<> OnHide;

    virtual void Show();
    virtual void Hide();
    bool IsVisible() const { return _visible; }

private:
    bool _visible = true;
};

}  // namespace simmer
