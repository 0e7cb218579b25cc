/*
 * Flies an ingredient's picture between two points with one coroutine and one tween per flight.
 * MoveAnimation filters out calls without a source or target and starts Flight, which waits,
 * borrows a pooled sprite, moves it and then reveals the target's icon. The target may be
 * destroyed meanwhile, so Flight checks its alive token before touching it.
 */
#include "GameModules/CookingSystem/CookMarkets/MarketAnimationUI.h"

#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "platform/core/Services.h"
#include "utilities/Easing.h"

namespace simmer {

MarketAnimationUI::MarketAnimationUI(UIElement& layer, std::function<bool()> stillShown)
    : _layer(layer), _stillShown(std::move(stillShown)), _routines(Services().routines) {}

// Tweens write to sprites through raw pointers, so they are stopped along with the routines.
MarketAnimationUI::~MarketAnimationUI() {
    _routines.StopAll();
    for (TweenHandle& tween : _tweens) {
        tween.Stop();
    }
}

void MarketAnimationUI::MoveAnimation(const IngredientData& entry, bool hasSource, Vec2 from, IngredientUI* to,
                                      float seconds) {
    if (entry.ingredientSO == nullptr || !hasSource || to == nullptr) {
        return;
    }
    // The ingredient has just entered the target list: its picture appears when the flight lands.
    if (to->Data().amount == 1) {
        to->HideIcon();
    }
    _routines.Start(Flight(entry.ingredientSO, from, to, seconds));
}

// Sprites are anchored at the layer's corner, so the rect's origin is subtracted: local (300, 500)
// in a rect starting at (100, 50) gives (200, 450). A failed conversion gives (0, 0).
Vec2 MarketAnimationUI::ToLayer(Vec2 pixel) const {
    Vec2 local;
    if (!_layer.PixelToLayout(pixel, local)) {
        return {};
    }
    const RectF rect = _layer.Rect();
    return {local.x - rect.x, local.y - rect.y};
}

// An inactive sprite counts as free; the pool grows only when all are in use.
Image& MarketAnimationUI::TakeSprite() {
    for (Image* sprite : _pool) {
        if (!sprite->IsActiveSelf()) {
            sprite->SetActive(true);
            return *sprite;
        }
    }
    Image& sprite = _layer.AddChild<Image>("FlyingIngredient");
    sprite.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    sprite.SetSizeDelta({120.0f, 120.0f});
    _pool.push_back(&sprite);
    return sprite;
}

Routine MarketAnimationUI::Flight(const IngredientSO* ingredient, Vec2 from, IngredientUI* to, float seconds) {
    auto target = to->AliveToken();
    for (int i = 0; i < 3; ++i) {
        co_await WaitFrame{};
    }
    if (_stillShown && !_stillShown()) {
        if (!target.expired()) {
            to->ShowIcon();
        }
        co_return;
    }
    Image& sprite = TakeSprite();
    sprite.emoji = ingredient->icon;
    const Vec2 start = ToLayer(from);
    const Vec2 end = target.expired() ? start : ToLayer(to->Position());
    sprite.SetAnchoredPosition(start);
    ++_inAir;
    Image* flying = &sprite;
    _tweens.push_back(
        Services().tweens->Vector2(start, end, seconds, [flying](Vec2 p) { flying->SetAnchoredPosition(p); }));
    _tweens.back().SetEase(Ease::SineOut);
    co_await WaitSeconds{seconds};
    sprite.SetActive(false);
    --_inAir;
    std::erase_if(_tweens, [](const TweenHandle& t) { return !t.IsActive(); });
    // The list item may show another ingredient by now. Its icon is revealed either way, but
    // animated only if the item is active and still holds this ingredient.
    if (!target.expired() && to->IsActiveInHierarchy() && to->Data().ingredientSO == ingredient) {
        to->ShowIcon();
        to->AnimateIcon();
    } else if (!target.expired()) {
        to->ShowIcon();
    }
}

}  // namespace simmer
