/*
 * Shows and hides one label by scale, with _shown recording the wanted state rather than the
 * visible one, so repeated calls in the same direction do nothing.
 */
#include "shell/screens/UILevelNumberText.h"

#include <fmt/format.h>

#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"

namespace simmer {

namespace {
constexpr float ShowScale = 1.05f;
constexpr float ShowSeconds = 0.5f;
constexpr float HideSeconds = 0.2f;
}  // namespace

UILevelNumberText::UILevelNumberText(std::string name)
    : Label(std::move(name), {}, FontFace::Title, 64.0f, UITheme::Cocoa) {
    SetWordWrap(false);
    SetActive(false);
}

// The format is parsed at run time, so a faulty Format string would throw here instead of failing
// to compile.
void UILevelNumberText::UpdateLevelNumber(int number) {
    SetText(fmt::format(fmt::runtime(Format), number));
}

void UILevelNumberText::Show(bool immediately) {
    if (_shown) {
        return;
    }
    _shown = true;
    _tween.Stop();
    SetActive(true);
    if (immediately) {
        // An earlier or interrupted Hide may have left the scale below 1.
        SetLocalScale(1.0f);
        return;
    }
    _tween = UIAnimations::ScaleIn(*this, ShowScale, ShowSeconds);
}

void UILevelNumberText::Hide(bool immediately) {
    if (!_shown) {
        return;
    }
    _shown = false;
    _tween.Stop();
    if (immediately) {
        SetActive(false);
        return;
    }
    _tween = UIAnimations::Scale(*this, 0.0f, HideSeconds, Ease::SineIn);
    _tween.OnComplete([this] {
        // Deactivates only if the label is still meant to be hidden.
        if (!_shown) {
            SetActive(false);
        }
    });
}

}  // namespace simmer
