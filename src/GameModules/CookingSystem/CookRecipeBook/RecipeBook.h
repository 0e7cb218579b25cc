#pragma once
// Fills the recipe book: page slot i shows recipe i of the catalogue; slots past the catalogue's
// end stay blank.
#include <string>
#include <vector>

namespace simmer {

class BookView;
class RecipeBookUI;
class RecipeDatabase;
class RecipeUI;
struct RecipeBookSO;

class RecipeBook {
public:
    static constexpr const char* NotEnoughPapersMessage = "Not enough PaperUI instances. Ensure there are at least 40.";
    static constexpr const char* PapersAssignedMessage = "Papers created and assigned successfully.";
    static constexpr int RequiredPages = 40;

    explicit RecipeBook(RecipeBookUI& ui);

    BookView* book = nullptr;
    RecipeBookUI* ui = nullptr;
    std::vector<RecipeUI*> uis;
    int totalPapers = 0;

    // `authored` adds each page's note; may be null.
    void Init(const RecipeDatabase& recipes, const RecipeBookSO* authored = nullptr);
    // The authoring check that every page slot of a full book has its page view.
    static bool CheckPapers(std::size_t pageViews, std::string& message);

    const RecipeDatabase* Recipes() const { return _recipes; }

private:
    const RecipeDatabase* _recipes = nullptr;
};

}  // namespace simmer
