#pragma once
// The flight of an ingredient picture from one list item to another (shop to basket, fridge to
// table). Sprites come from a pool on a layer above the lists and go back after landing.
#include <functional>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "platform/ui/Image.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer {

class IngredientUI;

class MarketAnimationUI {
public:
    // Sprites are made under `layer`, which should cover the screen above both lists. `stillShown`
    // (optional) is asked after the three-frame wait; false ends the flight before it starts.
    explicit MarketAnimationUI(UIElement& layer, std::function<bool()> stillShown = {});
    ~MarketAnimationUI();
    MarketAnimationUI(const MarketAnimationUI&) = delete;
    MarketAnimationUI& operator=(const MarketAnimationUI&) = delete;

    // `from` is the source's icon position in output pixels; nothing happens without an entry
    // or a target.
    void MoveAnimation(const IngredientData& entry, bool hasSource, Vec2 from, IngredientUI* to, float seconds);

    int FlightsInAir() const { return _inAir; }

private:
    UIElement& _layer;
    std::function<bool()> _stillShown;
    RoutineOwner _routines;
    std::vector<Image*> _pool;
    std::vector<TweenHandle> _tweens;
    int _inAir = 0;

    Routine Flight(const IngredientSO* ingredient, Vec2 from, IngredientUI* to, float seconds);
    Image& TakeSprite();
    Vec2 ToLayer(Vec2 pixel) const;
};

}  // namespace simmer
