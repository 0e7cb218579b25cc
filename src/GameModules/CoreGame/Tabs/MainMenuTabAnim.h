#pragma once
// The main menu's tab animation: a chosen tab widens, lifts and grows its icon, fades its name in
// and colours its background; an unchosen one shrinks back.
#include <optional>
#include <string>

#include "GameModules/CoreGame/Tabs/TabStateAnim.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {
class Image;
class Label;
}  // namespace simmer

namespace simmer::CoreGame::Tabs {

class TabUI;

struct MainMenuTabAnimData {
    float tabExtraWidth = 160.0f;  // room for the longest name ("Backgrounds") inside the pill
    float duration = 0.2f;
    float iconSize = 1.2f;
    Color selectColor = Color::Hex(0xF39C3D);
    Color unselectColor = Color::Hex(0xF39C3D, 0.0f);
};

class MainMenuTabAnim : public TabStateAnim {
public:
    // Anchored heights of the icon's bottom above the tab's bottom edge.
    static constexpr float SelectedIconY = 90.0f;
    static constexpr float RestIconY = 60.0f;

    explicit MainMenuTabAnim(TabUI& size);
    ~MainMenuTabAnim() override;

    void Init(const MainMenuTabAnimData& animationData) { _anim = animationData; }
    void Active() override;
    void Inactive() override;

    const MainMenuTabAnimData& Data() const { return _anim; }

    // Icon tints standing in for the icon's materials (null keeps the icon's own colours).
    std::optional<Color> selectedMaterial;
    std::optional<Color> defaultMaterial;
    TabUI& size;
    Image* icon = nullptr;
    Image* back = nullptr;
    Image* pattern = nullptr;
    Label* nameLabel = nullptr;
    bool IsActive = false;

private:
    MainMenuTabAnimData _anim;
    TweenHandle _width;
    TweenHandle _scale;
    TweenHandle _fade;

    void StopAll();
};

// Two pictures, one for each state, shown in one image.
class CharacterTabsAnim : public TabStateAnim {
public:
    explicit CharacterTabsAnim(Image& image) : image(image) {}
    void Active() override;
    void Inactive() override;

    std::string active;
    std::string inactive;
    Image& image;
};

}  // namespace simmer::CoreGame::Tabs
