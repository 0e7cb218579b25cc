/*
 * Keeps one maker per effect type and calls it to turn a catalogue entry into an effect template.
 * The shared instance registers the game's own effects on first use.
 */
#include "puzzle/tiles/TileEffectRegistry.h"

#include <nlohmann/json.hpp>

#include "puzzle/effects/TileEffects.h"
#include "puzzle/tiles/TileEffect.h"

namespace simmer {

TileEffectRegistry& TileEffectRegistry::Instance() {
    // The game's own effect classes are there from the first use on.
    static TileEffectRegistry registry = [] {
        TileEffectRegistry built;
        // Fills the local object, because calling Instance() here would re-enter the static's own
        // initialisation.
        RegisterTileEffects(built);
        return built;
    }();
    return registry;
}

void TileEffectRegistry::Register(TileEffectType type, Maker maker) {
    // A second maker for a type replaces the first.
    _makers[type] = std::move(maker);
}

void TileEffectRegistry::Unregister(TileEffectType type) {
    _makers.erase(type);
}

bool TileEffectRegistry::Has(TileEffectType type) const {
    return _makers.count(type) != 0;
}

std::shared_ptr<TileEffect> TileEffectRegistry::Make(TileEffectType type, const nlohmann::json& entry,
                                                     std::string& error) const {
    const auto it = _makers.find(type);
    if (it == _makers.end()) {
        error = "no effect of this type is built into the game";
        return nullptr;
    }
    std::shared_ptr<TileEffect> effect = it->second(entry, error);
    // The type is stamped here, so makers need not set it.
    if (effect) {
        effect->effectType = type;
    }
    return effect;
}

}  // namespace simmer
