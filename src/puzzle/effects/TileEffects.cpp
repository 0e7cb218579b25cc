/*
 * Registers one factory for each of four effect types, turning a catalogue entry into an effect
 * template. A factory makes the effect with its default names, overwrites those the entry gives,
 * and returns null with a message in the error string when a field is malformed. Only names are
 * stored at this point; textures and particle ids are resolved later by the effect's Initialise.
 */
#include "puzzle/effects/TileEffects.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "puzzle/effects/CrateTileEffect.h"
#include "puzzle/effects/EffectPictures.h"
#include "puzzle/effects/IceTileEffect.h"
#include "puzzle/effects/LinkedTileEffect.h"
#include "puzzle/effects/UnknownTileEffect.h"
#include "puzzle/tiles/TileEffectRegistry.h"

namespace simmer {

namespace {

using nlohmann::json;

// A picture field: absent keeps `out`; present must be a known picture.
bool Picture(const json& entry, const char* key, std::string& out, std::string& error) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return true;
    }
    // The string check must come first, since get throws on a value of another type.
    if (!it->is_string() || !EffectPictures::IsKnown(it->get<std::string>())) {
        error = fmt::format("{}: expected an emoji or a drawn picture (\"drawn:crate\", \"drawn:ice0\" ...)", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Only the type is checked, not whether such a particle exists. An absent field keeps the effect's
// default.
bool Text(const json& entry, const char* key, std::string& out, std::string& error) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return true;
    }
    if (!it->is_string()) {
        error = fmt::format("{}: expected a particle name", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

void RegisterTileEffects(TileEffectRegistry& registry) {
    registry.Register(TileEffectType::Unknown,
                      [](const json& entry, std::string& error) -> std::shared_ptr<TileEffect> {
                          auto effect = std::make_shared<UnknownTileEffect>();
                          if (!Picture(entry, "unknownSprite", effect->unknownSpriteName, error)) {
                              return nullptr;
                          }
                          return effect;
                      });
    registry.Register(TileEffectType::Crate, [](const json& entry, std::string& error) -> std::shared_ptr<TileEffect> {
        auto effect = std::make_shared<CrateTileEffect>();
        // The fields are read in order and the first failure stops the rest, so the error names
        // the earliest bad field.
        if (!Picture(entry, "crateTileSprite", effect->crateTileSpriteName, error) ||
            !Text(entry, "crateParticle", effect->crateParticleName, error)) {
            return nullptr;
        }
        return effect;
    });
    registry.Register(TileEffectType::Ice, [](const json& entry, std::string& error) -> std::shared_ptr<TileEffect> {
        auto effect = std::make_shared<IceTileEffect>();
        if (const auto it = entry.find("stageSprites"); it != entry.end()) {
            // The number of pictures is also the number of picks an uncovered tile needs to lose
            // its ice, so five names mean five picks. An empty list is refused because there would
            // be no picture to show.
            if (!it->is_array() || it->empty()) {
                error = "stageSprites: expected a non-empty array of pictures";
                return nullptr;
            }
            // The defaults go only once the entry has a usable array; otherwise its names would be
            // added after the three built-in ones.
            effect->stageSpriteNames.clear();
            for (const json& name : *it) {
                if (!name.is_string() || !EffectPictures::IsKnown(name.get<std::string>())) {
                    error = "stageSprites: expected an emoji or a drawn picture for every stage";
                    // The effect is dropped together with the names read so far, so a half-filled
                    // list never gets out.
                    return nullptr;
                }
                effect->stageSpriteNames.push_back(name.get<std::string>());
            }
        }
        // Without this field the name stays empty, FindParticle gives -1 and hits show no
        // particle.
        if (!Text(entry, "hitParticle", effect->hitParticleName, error)) {
            return nullptr;
        }
        return effect;
    });
    registry.Register(TileEffectType::Link, [](const json& entry, std::string& error) -> std::shared_ptr<TileEffect> {
        auto effect = std::make_shared<LinkedTileEffect>();
        if (!Picture(entry, "linkSprite", effect->linkSpriteName, error) ||
            !Text(entry, "pickUpParticle", effect->pickUpParticleName, error)) {
            return nullptr;
        }
        return effect;
    });
}

}  // namespace simmer
