#pragma once
// Builds effect templates from their catalogue entries. Each effect type registers one maker; the
// catalogue loader refuses entries whose type has none.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "puzzle/data/TileEffectType.h"

namespace simmer {

class TileEffect;

class TileEffectRegistry {
public:
    // Makes a template from its entry; on failure returns null and names the field in `error`.
    using Maker = std::function<std::shared_ptr<TileEffect>(const nlohmann::json& entry, std::string& error)>;

    static TileEffectRegistry& Instance();

    void Register(TileEffectType type, Maker maker);
    void Unregister(TileEffectType type);
    bool Has(TileEffectType type) const;
    std::shared_ptr<TileEffect> Make(TileEffectType type, const nlohmann::json& entry, std::string& error) const;

private:
    std::map<TileEffectType, Maker> _makers;
};

}  // namespace simmer
