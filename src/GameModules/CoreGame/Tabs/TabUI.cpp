/*
 * Builds one tab's fixed tree of button, pill, icon, name and separators, and keeps its look in
 * step with its state. A tap goes from the inner button to the tab's own OnClick, while selection
 * is passed to whatever animation object has been attached. Icon tint, material and lock are
 * stored separately and combined in one place.
 */
#include "GameModules/CoreGame/Tabs/TabUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"

namespace simmer::CoreGame::Tabs {

namespace {
constexpr float IconSide = 96.0f;
constexpr float LineWidth = 3.0f;
}  // namespace

TabUI::TabUI(std::string name, std::string iconEmoji, std::string displayName) : UIElement(std::move(name)) {
    button = &AddChild<Button>("Button", "", ButtonLook::Plain);
    button->Stretch();
    button->pressScale = 0.95f;

    back = &button->AddChild<Image>("Back", Color::Clear());
    back->Stretch(10.0f, 14.0f, 10.0f, 10.0f);
    back->style.cornerRadius = 36.0f;
    // A soft sheen across the top of the chosen tab.
    pattern = &back->AddChild<Image>("Pattern", Color(1.0f, 1.0f, 1.0f, 0.22f));
    pattern->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    pattern->SetPivot({0.5f, 0.0f});
    // The negative width insets the sheen by 14 on each side: a pill 200 wide gets a strip of 172.
    // Its corner radius of 11 is half the height of 22, which rounds the ends fully.
    pattern->SetSizeDelta({-28.0f, 22.0f});
    pattern->SetAnchoredPosition({0.0f, 10.0f});
    pattern->style.cornerRadius = 11.0f;
    pattern->SetActive(false);

    icon = &button->AddChild<Image>("Icon");
    icon->emoji = std::move(iconEmoji);
    icon->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    icon->SetPivot({0.5f, 1.0f});
    icon->SetSizeDelta({IconSide, IconSide});
    // Equals MainMenuTabAnim::RestIconY measured up from the bottom edge, so keep the two in step.
    icon->SetAnchoredPosition({0.0f, -60.0f});

    nameLabel = &button->AddChild<Label>("Name", std::move(displayName), FontFace::Title, 34.0f, Color::White());
    nameLabel->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    nameLabel->SetPivot({0.5f, 1.0f});
    // Inside the selected pill (10 in from each side) with room to breathe.
    nameLabel->SetSizeDelta({-40.0f, 56.0f});
    // The name reaches from 26 to 82 above the bottom edge, which clears a selected icon at 90 but
    // overlaps a resting one at 60.
    nameLabel->SetAnchoredPosition({0.0f, -26.0f});
    nameLabel->SetWordWrap(false);
    nameLabel->SetBestFit(true, 30.0f);

    const Color line = UITheme::CardBorder;
    leftLine = &AddChild<Image>("LeftLine", line);
    leftLine->SetAnchors({0.0f, 0.2f}, {0.0f, 0.8f});
    leftLine->SetPivot({0.0f, 0.5f});
    leftLine->SetSizeDelta({LineWidth, 0.0f});
    rightLine = &AddChild<Image>("RightLine", line);
    rightLine->SetAnchors({1.0f, 0.2f}, {1.0f, 0.8f});
    rightLine->SetPivot({1.0f, 0.5f});
    rightLine->SetSizeDelta({LineWidth, 0.0f});

    _click = button->onClick.Subscribe([this] { Click(); });
}

TabUI::~TabUI() {
    // The shake's completion callback captures `this` and the icon, so it is stopped before the
    // child elements are destroyed.
    _shake.Stop();
}

void TabUI::SelectedAnim() {
    if (anim) {
        anim->Active();
    }
}

void TabUI::UnSelectedAnim() {
    if (anim) {
        anim->Inactive();
    }
}

void TabUI::ShowLines() {
    leftLine->SetActive(true);
    rightLine->SetActive(true);
}

void TabUI::HideLeftLine() {
    leftLine->SetActive(false);
}

void TabUI::HideRightLine() {
    rightLine->SetActive(false);
}

void TabUI::SetIconColor(Color color) {
    _iconColor = color;
    ApplyIconLook();
}

void TabUI::SetIconMaterial(std::optional<Color> material) {
    _material = material;
    ApplyIconLook();
}

// Both setters and both lock changes end here, so the tint does not depend on the order of the
// calls. While locked, the stored material is kept but not used.
void TabUI::ApplyIconLook() {
    // A locked tab stays grey whatever its selection animation gives the icon.
    const Color material = _isActive ? _material.value_or(Color::White()) : grayScale;
    icon->SetColor(material * _iconColor);
}

void TabUI::Disable() {
    _isActive = false;
    ApplyIconLook();
    nameLabel->SetActive(false);
}

void TabUI::Enable() {
    _isActive = true;
    // Clears the material as well, so one given while the tab was locked does not appear on
    // unlocking.
    SetIconMaterial(std::nullopt);
    nameLabel->SetActive(true);
}

void TabUI::ShakeIcon() {
    // Ends a running shake so two tweens never fight over the scale. Growing to 1.3 and shrinking
    // back take 0.1 seconds each, and both use the same handle, so Stop reaches either half.
    _shake.Stop();
    Image* target = icon;
    _shake = UIAnimations::ScaleFromTo(*target, 1.0f, ShakeScale, ShakeSeconds, Ease::Linear);
    _shake.OnComplete(
        [this, target] { _shake = UIAnimations::ScaleFromTo(*target, ShakeScale, 1.0f, ShakeSeconds, Ease::Linear); });
}

void TabUI::SetMinWidth(float width) {
    _minWidth = width;
    // The extra width changes the neighbours' share too, so the parent has to lay out again; a tab
    // not yet in a bar just stores the value.
    if (Parent() != nullptr) {
        Parent()->MarkLayoutDirty();
    }
}

}  // namespace simmer::CoreGame::Tabs
