#pragma once
// The book as authored in assets/cooking/recipe_book.json: how many papers it has and a line of
// advice for the pages of chosen recipes. Recipes fill the pages in catalogue order.
#include <map>
#include <string>
#include <string_view>

namespace simmer {

class IAssets;
class RecipeDatabase;

struct RecipeBookSO {
    static constexpr std::string_view Path = "cooking/recipe_book.json";
    static constexpr int DefaultPapers = 20;

    int papers = DefaultPapers;
    std::string title = "Recipe Book";
    // Recipe saveId to its page's note.
    std::map<std::string, std::string, std::less<>> notes;

    // False with "<file>: <field> <what>" and the defaults kept when the file cannot be read; a
    // bad field keeps its default and a note naming no known recipe is left out, each logged.
    bool Load(const IAssets& assets, const RecipeDatabase& recipes, std::string& error);
    bool LoadText(std::string_view text, const RecipeDatabase& recipes, std::string& error);
    std::string_view NoteFor(std::string_view saveId) const;
};

}  // namespace simmer
