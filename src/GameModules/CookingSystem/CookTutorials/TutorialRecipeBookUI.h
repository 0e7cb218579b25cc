#pragma once
// The recipe book popup as the cooking tutorial drives it.
#include "GameModules/CookingSystem/CookTutorials/TutorialRecipeBook.h"

namespace simmer {

class RecipeBookUI;

class TutorialRecipeBookUI final : public TutorialRecipeBook {
public:
    explicit TutorialRecipeBookUI(RecipeBookUI& book) : _book(book) {}

    void ShowBook() override;
    void SetPageSwitchButtons(bool enabled) override;
    void SetBuyButtons(bool shown) override;
    void SetHint(bool shown) override;
    UIElement* BookCloseButton() override;
    Event<>& BookClosed() override;

private:
    RecipeBookUI& _book;
};

}  // namespace simmer
