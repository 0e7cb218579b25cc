#pragma once
// The shared base of authored catalogue entries (ingredients, recipes, ovens).
#include <string>

namespace simmer {

struct DefinitionSO {
    // Display name.
    std::string naming;
    std::string description;
    // The picture: a colour emoji drawn by the renderer.
    std::string icon;
};

}  // namespace simmer
