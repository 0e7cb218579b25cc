/*
 * Reads the authored book document and checks it against the recipe catalogue. Load fetches the
 * text and hands it to LoadText, which collects the values in a separate object and moves them
 * over this one only when everything has passed. The catalogue must therefore be loaded first, or
 * the notes cannot be matched. NoteFor serves the result to whoever fills the pages.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"

#include <nlohmann/json.hpp>

#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {
using Json = nlohmann::json;
// Enough for every recipe to have a page of its own well past the shipped catalogue.
constexpr int MaxPapers = 200;
}  // namespace

bool RecipeBookSO::Load(const IAssets& assets, const RecipeDatabase& recipes, std::string& error) {
    const auto text = assets.ReadText(Path);
    if (!text) {
        error = std::string(Path) + ": document is missing";
        return false;
    }
    return LoadText(*text, recipes, error);
}

bool RecipeBookSO::LoadText(std::string_view text, const RecipeDatabase& recipes, std::string& error) {
    // Shared exit for bad content: it writes the error, puts the whole object back to its defaults
    // and returns false, so a caller never sees half of a document.
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(Path) + ": " + field + " " + std::string(what);
        *this = RecipeBookSO();
        return false;
    };
    // The last argument turns exceptions off; broken JSON gives a discarded value, which the next
    // test catches.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    RecipeBookSO read;
    if (const auto it = doc.find("papers"); it != doc.end()) {
        // The range is tested on 64 bits before the value is narrowed to int, so 4294967297 is
        // refused and cannot turn into 1. A value such as 20.0 is refused too, as it is not stored
        // as an integer.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > MaxPapers) {
            return fail("papers", "must be a whole number from 1 to " + std::to_string(MaxPapers));
        }
        read.papers = it->get<int>();
    }
    if (const auto it = doc.find("title"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            return fail("title", "must be a text that is not empty");
        }
        read.title = it->get<std::string>();
    }
    if (const auto it = doc.find("notes"); it != doc.end()) {
        if (!it->is_array()) {
            return fail("notes", "must be an array");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string where = "notes[" + std::to_string(i) + "]";
            // The contains tests must stay in front of the lookups: on a const object, operator[]
            // may not be used with a missing key.
            if (!entry.is_object() || !entry.contains("recipe") || !entry["recipe"].is_string() ||
                !entry.contains("note") || !entry["note"].is_string()) {
                return fail(where, "must be an object with the texts \"recipe\" and \"note\"");
            }
            const std::string recipe = entry["recipe"].get<std::string>();
            if (recipes.Find(recipe) == nullptr) {
                return fail(where + ".recipe", "names \"" + recipe + "\", which is not in cooking/recipes.json");
            }
            // When two entries name the same recipe, the later note replaces the earlier one.
            read.notes[recipe] = entry["note"].get<std::string>();
        }
    }
    *this = std::move(read);
    return true;
}

// Gives an empty view when the recipe has no note. The view points into the notes map, so it must
// not be kept past a reload.
std::string_view RecipeBookSO::NoteFor(std::string_view saveId) const {
    const auto it = notes.find(saveId);
    return it != notes.end() ? std::string_view(it->second) : std::string_view();
}

}  // namespace simmer
