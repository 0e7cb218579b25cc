#pragma once
// Draws the floating messages ("Network error. Please try again later") as pills near the bottom
// of the screen, over every page, and ages them with the frame.
#include <vector>

#include "platform/ui/UIElement.h"
#include "utilities/FloatingMessages.h"

namespace simmer {

class Image;
class Label;
class UIRoot;

class FloatingMessagesView : public UIElement {
public:
    static constexpr int SortOrder = 900;

    // Makes its own canvas on the root.
    static FloatingMessagesView& Create(UIRoot& ui, FloatingMessages& messages);

    FloatingMessagesView(FloatingMessages& messages);

protected:
    void OnUpdate(float deltaTime) override;

private:
    FloatingMessages& _messages;
    struct Pill {
        Image* panel;
        Label* text;
    };
    std::vector<Pill> _pills;
    void Sync();
};

}  // namespace simmer
