/*
 * Gives a tab its chosen or unchosen look, partly through short tweens and partly at once. The
 * TabUI that owns the animation calls Active and Inactive, and both stop the running tweens first,
 * so two of them do not write the same value after a quick switch. The width tween goes through
 * SetMinWidth, which makes the row lay its tabs out again at each step.
 */
#include "GameModules/CoreGame/Tabs/MainMenuTabAnim.h"

#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/flow/UIAnimations.h"

namespace simmer::CoreGame::Tabs {

MainMenuTabAnim::MainMenuTabAnim(TabUI& tab)
    : size(tab), icon(tab.icon), back(tab.back), pattern(tab.pattern), nameLabel(tab.nameLabel) {}

MainMenuTabAnim::~MainMenuTabAnim() {
    StopAll();
}

void MainMenuTabAnim::StopAll() {
    _width.Stop();
    _scale.Stop();
    _fade.Stop();
}

void MainMenuTabAnim::Active() {
    StopAll();
    IsActive = true;
    TabUI* tab = &size;
    // Always from 0, so a second tap on the chosen tab plays the widening again.
    tab->SetMinWidth(0.0f);
    _width =
        UIAnimations::Value(*tab, 0.0f, _anim.tabExtraWidth, _anim.duration, [tab](float w) { tab->SetMinWidth(w); });
    if (icon != nullptr) {
        _scale = UIAnimations::Scale(*icon, _anim.iconSize, _anim.duration, Ease::Linear);
        icon->SetAnchoredPosition({0.0f, -SelectedIconY});
    }
    if (nameLabel != nullptr) {
        Label* label = nameLabel;
        // Starting from the present alpha means a second tap on a chosen tab does not blink its
        // name.
        const float from = label->color.a;
        _fade = UIAnimations::Value(*label, from, 1.0f, _anim.duration, [label](float a) { label->color.a = a; });
    }
    if (back != nullptr) {
        back->SetColor(_anim.selectColor);
    }
    if (pattern != nullptr) {
        pattern->SetActive(true);
    }
    size.SetIconMaterial(selectedMaterial);
}

void MainMenuTabAnim::Inactive() {
    StopAll();
    IsActive = false;
    TabUI* tab = &size;
    // Shrinks from the width reached so far: a widening cut off at 60 goes from 60 to 0 and does
    // not jump to 120 first.
    _width = UIAnimations::Value(*tab, tab->MinWidth(), 0.0f, _anim.duration, [tab](float w) { tab->SetMinWidth(w); });
    if (icon != nullptr) {
        _scale = UIAnimations::Scale(*icon, 1.0f, _anim.duration, Ease::Linear);
        icon->SetAnchoredPosition({0.0f, -RestIconY});
    }
    if (nameLabel != nullptr) {
        nameLabel->color.a = 0.0f;
    }
    if (back != nullptr) {
        back->SetColor(_anim.unselectColor);
    }
    if (pattern != nullptr) {
        pattern->SetActive(false);
    }
    size.SetIconMaterial(defaultMaterial);
}

void CharacterTabsAnim::Active() {
    image.emoji = active;
}

void CharacterTabsAnim::Inactive() {
    image.emoji = inactive;
}

}  // namespace simmer::CoreGame::Tabs
