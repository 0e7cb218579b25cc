#pragma once
// An element that always covers the canvas minus the safe-area insets, wherever it sits in the
// tree; screens put their content under one so nothing hides behind a notch.
#include "platform/ui/UIElement.h"

namespace simmer {

class SafeArea : public UIElement {
public:
    explicit SafeArea(std::string name = "SafeArea") : UIElement(std::move(name)) {}

protected:
    RectF ComputeLayoutRect(const RectF& parentRect) const override;
};

}  // namespace simmer
