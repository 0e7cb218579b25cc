#pragma once
// The element at the top of a page (or any shown-and-hidden layer): fades everything under it and
// switches its input as one, the way a canvas group does.
#include "platform/ui/UIElement.h"

namespace simmer {

class PageRoot : public UIElement {
public:
    explicit PageRoot(std::string name) : UIElement(std::move(name)) {}

    float alpha = 1.0f;
    // Off: the pointer passes through the page to whatever lies under it.
    bool inputEnabled = true;
    // Off: the page still takes the pointer, but nothing under it reacts.
    bool interactable = true;

    bool AcceptsRaycastsInSubtree() const override { return inputEnabled; }
    bool InteractableInSubtree() const override { return interactable; }

protected:
    float AlphaFactor() const override { return alpha; }
};

}  // namespace simmer
