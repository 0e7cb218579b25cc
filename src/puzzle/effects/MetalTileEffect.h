#pragma once
// A plain overlay with no behaviour of its own: every hook does nothing, so the tile plays like a
// plain one. It has no effect type of its own and is never rolled.
#include "puzzle/tiles/TileEffect.h"

namespace simmer {

class MetalTileEffect final : public TileEffect {
public:
    std::shared_ptr<TileEffect> Clone() const override { return std::make_shared<MetalTileEffect>(*this); }
    void OnCreated(TileBehavior& /*tile*/) override {}
    void OnDisabled(TileBehavior& /*tile*/) override {}
    void Clear() override {}
};

}  // namespace simmer
