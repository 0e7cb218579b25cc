#pragma once
// One dot under the help pages: the current page's dot in its active colour at full size, the others
// in their passive colour, a little smaller.
#include "platform/ui/Image.h"
#include "platform/ui/UITheme.h"

namespace simmer {

class HelpIndicatorUI : public Image {
public:
    static constexpr float PassiveScale = 0.8f;
    static constexpr float Size = 36.0f;

    explicit HelpIndicatorUI(std::string name);

    Color activeColor = UITheme::Carrot;
    Color passiveColor = UITheme::Track;

    void SetActiveState(bool active);
    bool IsActiveState() const { return _active; }

private:
    bool _active = false;
};

}  // namespace simmer
