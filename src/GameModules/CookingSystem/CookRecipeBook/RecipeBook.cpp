/*
 * Joins the catalogue to the page cards of the book popup. The constructor copies the card
 * pointers in slot order, and Init then walks cards and catalogue side by side. The popup keeps
 * owning the marks and the cooked count, so Init ends by asking it to work them out again.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBook.h"

#include "GameModules/CookingSystem/CookRecipeBook/PaperUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "platform/ui/BookView.h"

namespace simmer {

RecipeBook::RecipeBook(RecipeBookUI& bookUI) : book(bookUI.book), ui(&bookUI) {
    for (PaperUI* paper : bookUI.paperUIs) {
        uis.push_back(paper->recipeUI);
    }
}

void RecipeBook::Init(const RecipeDatabase& recipes, const RecipeBookSO* authored) {
    _recipes = &recipes;
    const auto& list = recipes.Recipes();
    for (std::size_t slot = 0; slot < uis.size() && slot < list.size(); ++slot) {
        const RecipeSO& recipe = *list[slot];
        uis[slot]->DisplayForInfo(&recipe);
        if (uis[slot]->note != nullptr) {
            uis[slot]->note->SetText(authored != nullptr ? std::string(authored->NoteFor(recipe.saveId))
                                                         : std::string());
        }
    }
    // Runs only when there are more slots than recipes: with 40 slots and 25 recipes it hides
    // slots 25 to 39.
    for (std::size_t slot = list.size(); slot < uis.size(); ++slot) {
        uis[slot]->SetActive(false);
    }
    totalPapers = book != nullptr ? book->PaperCount() : 0;
    // Has to follow the filling loop, because the marks and the count are read from the recipes
    // the cards now hold.
    ui->RefreshMarks();
}

bool RecipeBook::CheckPapers(std::size_t pageViews, std::string& message) {
    if (pageViews < static_cast<std::size_t>(RequiredPages)) {
        message = NotEnoughPapersMessage;
        return false;
    }
    message = PapersAssignedMessage;
    return true;
}

}  // namespace simmer
