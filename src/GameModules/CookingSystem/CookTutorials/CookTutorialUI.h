#pragma once
// One hint overlay of the cooking tutorial: the fox chef's speech card with a message and, for the
// stages that go on with a tap, a button. A dimmed overlay takes every tap; a plain hint lets taps
// through to the screen below so the player can do what it asks.
#include <string>
#include <string_view>

#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"

namespace simmer {

class Button;
class Image;
class Label;

class CookTutorialUI : public CanvasGroupUI {
public:
    enum class Place { Top, Middle, Bottom };

    struct Look {
        std::string message;
        // Empty: a hint without a button.
        std::string buttonText;
        Place place = Place::Middle;
        bool dimmed = true;
    };

    CookTutorialUI(std::string name, const Look& look);

    Button* button = nullptr;
    Label* message = nullptr;
    Image* card = nullptr;
    Image* dimm = nullptr;

    // The button was tapped.
    Event<> OnClick;

private:
    Subscription _tap;
};

}  // namespace simmer
