/*
 * Reads the optional JSON asset that names the recipe to guide the player through, the tabs to
 * lock and the objects to hide. Load fetches the text, and LoadText checks it and fills the setup;
 * the first bad field stops the work with a message that names it. A failed load leaves the caller
 * a default setup, not a half-filled one.
 */
#include "GameModules/CookingSystem/CookTutorials/CookTutorialSetup.h"

#include <nlohmann/json.hpp>

#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {
using Json = nlohmann::json;

bool Fail(std::string& error, const std::string& field, std::string_view what) {
    error = std::string(CookTutorialSetup::AssetPath) + ": " + field + " " + std::string(what);
    return false;
}

bool Names(const Json& doc, const char* field, std::vector<std::string>& out, std::string& error) {
    const auto it = doc.find(field);
    // A field left out is valid and leaves its list empty.
    if (it == doc.end()) {
        return true;
    }
    if (!it->is_array()) {
        return Fail(error, field, "must be a list of names");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& name = (*it)[i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            // The index goes into the message: an empty second entry in lockedTabs is reported as
            // "lockedTabs[1] must be a name".
            return Fail(error, std::string(field) + "[" + std::to_string(i) + "]", "must be a name");
        }
        out.push_back(name.get<std::string>());
    }
    return true;
}
}  // namespace

bool CookTutorialSetup::LoadText(std::string_view text, const RecipeDatabase& recipes, CookTutorialSetup& out,
                                 std::string& error) {
    out = CookTutorialSetup();
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Fail(error, "document", "is not a JSON object");
    }
    CookTutorialSetup setup;
    if (const auto it = doc.find("guidedRecipe"); it != doc.end()) {
        if (!it->is_string()) {
            return Fail(error, "guidedRecipe", "must be a recipe name");
        }
        // Looked up by save id, not by shown name. The pointer leads into `recipes`, which must
        // outlive the setup.
        setup.guidedRecipe = recipes.Find(it->get<std::string>());
        if (setup.guidedRecipe == nullptr) {
            return Fail(error, "guidedRecipe", "names \"" + it->get<std::string>() + "\", which is not a recipe");
        }
    }
    if (!Names(doc, "lockedTabs", setup.lockedTabs, error) ||
        !Names(doc, "hiddenObjects", setup.hiddenObjects, error)) {
        return false;
    }
    out = std::move(setup);
    return true;
}

bool CookTutorialSetup::Load(const IAssets& assets, const RecipeDatabase& recipes, CookTutorialSetup& out,
                             std::string& error) {
    out = CookTutorialSetup();
    const auto text = assets.ReadText(AssetPath);
    // A missing asset is no error: the defaults stand.
    if (!text) {
        return true;
    }
    return LoadText(*text, recipes, out, error);
}

}  // namespace simmer
