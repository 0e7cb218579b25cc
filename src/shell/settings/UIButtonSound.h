#pragma once
// Gives any button the button sound: while enabled, every click plays it.
#include "utilities/Event.h"

namespace simmer {

class Button;

class UIButtonSound {
public:
    explicit UIButtonSound(Button& button);

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _click.IsActive(); }

    Button& button;

private:
    Subscription _click;
};

}  // namespace simmer
