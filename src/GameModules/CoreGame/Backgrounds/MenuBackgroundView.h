#pragma once
// Draws a shop background: its gradient from top to bottom and its pattern over it, filling the
// element's rect (the whole menu, or a small card in the shop's grid).
#include <string>

#include "GameModules/CoreGame/Backgrounds/BackgroundData.h"
#include "platform/ui/UIElement.h"

namespace simmer::CoreGame::Backgrounds {

class MenuBackgroundView : public UIElement {
public:
    // `cell` is the pattern's repeat in canvas units (smaller on the shop's cards).
    explicit MenuBackgroundView(std::string name, float cell = 120.0f);

    void SetSprite(const BackgroundSprite& sprite);
    const BackgroundSprite& Sprite() const { return _sprite; }
    // Rounds the picture's corners (the shop's cards); 0 draws a plain rect.
    float cornerRadius = 0.0f;

    bool ClipsChildren() const override { return true; }

protected:
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;
    void OnLayout() override;

private:
    BackgroundSprite _sprite;
    float _cell;
    Vec2 _laidOutFor{-1.0f, -1.0f};

    void RebuildEmoji();
};

}  // namespace simmer::CoreGame::Backgrounds
