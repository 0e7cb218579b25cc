#pragma once
// The effect classes built into the game, registered by type with the catalogue's effect maker.
// Each catalogue entry names its pictures and particles:
//   {"effectType": 1, "unknownSprite": "❓"}
//   {"effectType": 2, "crateTileSprite": "drawn:crate", "crateParticle": "Crate Break"}
//   {"effectType": 3, "stageSprites": ["drawn:ice0", "drawn:ice1", "drawn:ice2"], "hitParticle": "Ice Hit"}
//   {"effectType": 4, "linkSprite": "drawn:link", "pickUpParticle": "Link Pick Up"}

namespace simmer {

class TileEffectRegistry;

void RegisterTileEffects(TileEffectRegistry& registry);

}  // namespace simmer
