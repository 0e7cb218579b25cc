#pragma once
// What the cooking tutorial needs of the recipe book: open it, lock its page turning, hide its buy
// buttons, show its hint, point at its close button and hear it close.
#include "utilities/Event.h"

namespace simmer {

class UIElement;

class TutorialRecipeBook {
public:
    virtual ~TutorialRecipeBook() = default;

    virtual void ShowBook() = 0;
    virtual void SetPageSwitchButtons(bool enabled) = 0;
    virtual void SetBuyButtons(bool shown) = 0;
    virtual void SetHint(bool shown) = 0;
    // Null when the book has no close button.
    virtual UIElement* BookCloseButton() = 0;
    virtual Event<>& BookClosed() = 0;
};

}  // namespace simmer
