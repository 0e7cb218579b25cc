/*
 * Turns the tutorial's JSON asset into a CookTutorialSetup, looking the recipe name up in the
 * RecipeDatabase. Load reads the asset and hands its text to LoadText, which collects the fields
 * in a local setup and moves that into the caller's object at the end. A text that is not a JSON
 * object fails with a message in error, while a bad field goes through Skip, which logs it and
 * lets the rest load.
 */
#include "GameModules/CookingSystem/CookTutorials/CookTutorialSetup.h"

#include <nlohmann/json.hpp>

#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
using Json = nlohmann::json;

bool Fail(std::string& error, const std::string& field, std::string_view what) {
    error = std::string(CookTutorialSetup::AssetPath) + ": " + field + " " + std::string(what);
    return false;
}

// One line for a bad field, which is left out; the rest of the file is used.
void Skip(const std::string& field, std::string_view what, std::string_view fallback) {
    std::string error;
    Fail(error, field, what);
    Log::Error(error + "; " + std::string(fallback));
}

void Names(const Json& doc, const char* field, std::vector<std::string>& out) {
    const auto it = doc.find(field);
    if (it == doc.end()) {
        return;
    }
    if (!it->is_array()) {
        return Skip(field, "must be a list of names", "the list is left out");
    }
    // Bad entries drop out one by one and the good ones keep their order: ["A", 3, "B"] gives A
    // and B, and the log names entry [1].
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& name = (*it)[i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            Skip(std::string(field) + "[" + std::to_string(i) + "]", "must be a name", "the name is left out");
            continue;
        }
        out.push_back(name.get<std::string>());
    }
}
}  // namespace

bool CookTutorialSetup::LoadText(std::string_view text, const RecipeDatabase& recipes, CookTutorialSetup& out,
                                 std::string& error) {
    out = CookTutorialSetup();
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is caught by the check below.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Fail(error, "document", "is not a JSON object");
    }
    CookTutorialSetup setup;
    constexpr std::string_view NoGuide = "no meal is guided";
    if (const auto it = doc.find("guidedRecipe"); it != doc.end()) {
        if (!it->is_string()) {
            Skip("guidedRecipe", "must be a recipe name", NoGuide);
        } else if ((setup.guidedRecipe = recipes.Find(it->get<std::string>())) == nullptr) {
            Skip("guidedRecipe", "names " + Log::Quote(it->get<std::string>()) + ", which is not a recipe", NoGuide);
        }
    }
    Names(doc, "lockedTabs", setup.lockedTabs);
    Names(doc, "hiddenObjects", setup.hiddenObjects);
    out = std::move(setup);
    return true;
}

bool CookTutorialSetup::Load(const IAssets& assets, const RecipeDatabase& recipes, CookTutorialSetup& out,
                             std::string& error) {
    // Reset first, so a missing file leaves no values from an earlier load.
    out = CookTutorialSetup();
    const auto text = assets.ReadText(AssetPath);
    if (!text) {
        return true;
    }
    return LoadText(*text, recipes, out, error);
}

}  // namespace simmer
