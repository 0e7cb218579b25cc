#pragma once
// One tab's button in the bar: a background, a decoration, the emoji icon, the name under it and
// separator lines on both sides. A locked tab has a grey icon and no name.
#include <memory>
#include <optional>
#include <string>

#include "GameModules/CoreGame/Tabs/TabStateAnim.h"
#include "platform/ui/UIElement.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {
class Button;
class Image;
class Label;
}  // namespace simmer

namespace simmer::CoreGame::Tabs {

class TabUI : public UIElement {
public:
    // The grey look of a locked tab's icon.
    static constexpr Color GrayScale{0.55f, 0.52f, 0.50f, 0.55f};
    static constexpr float ShakeScale = 1.3f;
    static constexpr float ShakeSeconds = 0.1f;

    TabUI(std::string name, std::string icon, std::string displayName);
    ~TabUI() override;

    Button* button = nullptr;
    Image* leftLine = nullptr;
    Image* rightLine = nullptr;
    Image* back = nullptr;
    Image* pattern = nullptr;
    Image* icon = nullptr;
    Label* nameLabel = nullptr;
    std::unique_ptr<TabStateAnim> anim;
    Color grayScale = GrayScale;

    TabStateAnim* Anim() const { return anim.get(); }
    bool IsActive() const { return _isActive; }

    Event<> OnClick;

    void Click() { OnClick.Raise(); }
    void SelectedAnim();
    void UnSelectedAnim();
    void ShowLines();
    void HideLeftLine();
    void HideRightLine();
    void SetIconColor(Color color);
    // The icon's material (a tint under its colour); empty clears it to the default.
    void SetIconMaterial(std::optional<Color> material);
    // Locks the tab: grey icon, no name.
    void Disable();
    void Enable();
    void ShakeIcon();

    // The width this tab takes beyond its even share of the bar (animated by the selection).
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float width);

private:
    bool _isActive = true;
    float _minWidth = 0.0f;
    Color _iconColor = Color::White();
    std::optional<Color> _material;
    Subscription _click;
    TweenHandle _shake;

    void ApplyIconLook();
};

}  // namespace simmer::CoreGame::Tabs
