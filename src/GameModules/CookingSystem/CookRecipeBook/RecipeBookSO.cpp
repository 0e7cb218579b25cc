/*
 * Turns the book's JSON document into a paper count, title and notes, and answers note lookups.
 * Load fetches the text and hands it to LoadText, which can also be called with text directly.
 * LoadText fills a fresh object and moves it into this one at the end, so values from an earlier
 * load do not mix with new ones. Trouble with the whole document returns false, while trouble with
 * one field or note is logged and reading goes on.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"

#include <nlohmann/json.hpp>

#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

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
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(Path) + ": " + field + " " + std::string(what);
        *this = RecipeBookSO();
        return false;
    };
    // The last argument switches exceptions off, so broken syntax comes back as a discarded value
    // instead of a throw.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    // A bad field keeps its default and a bad note is left out, each with one line.
    const auto skip = [](const std::string& field, std::string_view what, std::string_view fallback) {
        Log::Error(std::string(Path) + ": " + field + " " + std::string(what) + "; " + std::string(fallback));
    };
    RecipeBookSO read;
    if (const auto it = doc.find("papers"); it != doc.end()) {
        // The type test comes first because get throws on a text. Reading 64 bits lets 3000000000
        // be refused before it is narrowed to int; 20.0 is refused as well, being a float to the
        // parser.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > MaxPapers) {
            skip("papers", "must be a whole number from 1 to " + std::to_string(MaxPapers),
                 "the default " + std::to_string(read.papers) + " stands");
        } else {
            read.papers = it->get<int>();
        }
    }
    if (const auto it = doc.find("title"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            skip("title", "must be a text that is not empty", "the default title stands");
        } else {
            read.title = it->get<std::string>();
        }
    }
    if (const auto it = doc.find("notes"); it != doc.end()) {
        if (!it->is_array()) {
            skip("notes", "must be an array", "the book shows no notes");
        }
        // The array test is repeated so that a value of another type, already logged above, gives
        // no passes.
        for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string where = "notes[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("recipe") || !entry["recipe"].is_string() ||
                !entry.contains("note") || !entry["note"].is_string()) {
                skip(where, "must be an object with the texts \"recipe\" and \"note\"", "the note is skipped");
                continue;
            }
            const std::string recipe = entry["recipe"].get<std::string>();
            if (recipes.Find(recipe) == nullptr) {
                skip(where + ".recipe", "names " + Log::Quote(recipe) + ", which is not in cooking/recipes.json",
                     "the note is skipped");
                continue;
            }
            // When two entries name the same recipe, the later note replaces the earlier one.
            read.notes[recipe] = entry["note"].get<std::string>();
        }
    }
    *this = std::move(read);
    return true;
}

std::string_view RecipeBookSO::NoteFor(std::string_view saveId) const {
    // std::less<> lets the view be looked up without building a string. The result points into
    // notes, so it holds until that entry changes; it is empty for an absent note.
    const auto it = notes.find(saveId);
    return it != notes.end() ? std::string_view(it->second) : std::string_view();
}

}  // namespace simmer
