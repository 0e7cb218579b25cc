#pragma once
// The one "LEVEL n" label over the board and the main menu.
#include <string_view>

#include "platform/ui/Label.h"
#include "utilities/Tween.h"

namespace simmer {

class UILevelNumberText : public Label {
public:
    static constexpr std::string_view Format = "LEVEL {0}";
    // Where it sits in the safe area: centred at the top, under the counters.
    static constexpr Vec2 Size{600.0f, 90.0f};
    static constexpr float Top = 150.0f;

    explicit UILevelNumberText(std::string name = "LevelNumberText");

    void UpdateLevelNumber(int number);
    // Enables the label and scales it in (1.05, 0.5 s) unless it is already shown.
    void Show(bool immediately = false);
    // Scales it out and disables it at the end; `immediately` hides it at once.
    void Hide(bool immediately = false);
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
    TweenHandle _tween;
};

}  // namespace simmer
