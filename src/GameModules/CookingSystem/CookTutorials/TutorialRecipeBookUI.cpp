/*
 * Forwards the tutorial's requests to the recipe book popup it refers to. The popup is not owned
 * and must outlive this adapter. Groups of controls that the popup lacks are skipped.
 */
#include "GameModules/CookingSystem/CookTutorials/TutorialRecipeBookUI.h"

#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "platform/ui/Button.h"

namespace simmer {

void TutorialRecipeBookUI::ShowBook() {
    _book.Show();
}

void TutorialRecipeBookUI::SetPageSwitchButtons(bool enabled) {
    if (_book.switchPageButtons != nullptr) {
        _book.switchPageButtons->SetActive(enabled);
    }
}

void TutorialRecipeBookUI::SetBuyButtons(bool shown) {
    if (_book.buyHelpButtons != nullptr) {
        _book.buyHelpButtons->SetActive(shown);
    }
}

void TutorialRecipeBookUI::SetHint(bool shown) {
    if (_book.hint != nullptr) {
        _book.hint->SetActive(shown);
    }
}

UIElement* TutorialRecipeBookUI::BookCloseButton() {
    return _book.CloseButton();
}

// This is the popup's own hide event, so it reports the book being hidden whichever way that came
// about.
Event<>& TutorialRecipeBookUI::BookClosed() {
    return _book.OnHide;
}

}  // namespace simmer
