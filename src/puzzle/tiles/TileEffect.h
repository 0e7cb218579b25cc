#pragma once
// A special state laid on a tile (unknown, crate, ice, link). The catalogue holds one template per
// type; each use is a copy attached to a tile (a link shares one copy between two tiles). The tile
// calls these hooks at fixed points; the base behaviour is what a plain tile does.
#include <memory>

#include "puzzle/data/TileEffectType.h"

namespace simmer {

class TileBehavior;

class TileEffect : public std::enable_shared_from_this<TileEffect> {
public:
    virtual ~TileEffect() = default;

    TileEffectType effectType = TileEffectType::None;
    // The tile this copy was applied to.
    TileBehavior* linkedTile = nullptr;

    // A fresh copy of this template, ready to attach.
    virtual std::shared_ptr<TileEffect> Clone() const = 0;

    // Once per template at start-up.
    virtual void Initialise() {}
    virtual void OnCreated(TileBehavior& tile) = 0;
    // The copy is being removed from the tile; its object is destroyed right after.
    virtual void OnDisabled(TileBehavior& tile) = 0;
    // The tile is cleared (unload or match).
    virtual void Clear() = 0;
    virtual void OnStateChanged(bool /*state*/) {}
    // False when the effect has handled the pick itself.
    virtual bool BeforeTileSubmitted() { return true; }
    virtual void OnTileSubmitted() {}
    virtual void OnAnyTileSubmitted() {}
    // order = 3 x the tile's drawing order.
    virtual void OnSortingOrderChanged(int /*order*/) {}
    virtual bool IsClickAllowed() { return true; }
    virtual bool IsShuffleAllowed() { return true; }
    // The board has no tile a tap could take: an effect that keeps its tile from being picked
    // breaks, as it would have from picks elsewhere.
    virtual void GiveWay() { DisableEffect(); }
    // Destroys the scene objects the copy made for itself.
    virtual void DestroyObject() {}

    // Attaches a copy of this template to the tile.
    void ApplyEffect(TileBehavior& tile) const;
    // Removes this copy from its tile, when it is still attached.
    void DisableEffect();
};

}  // namespace simmer
