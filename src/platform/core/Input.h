#pragma once
// Pointer input: mouse and touch are the same thing. Positions are output pixels.
#include <vector>

#include "utilities/Math.h"

namespace simmer {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;  // 0 for the mouse; touch finger ids otherwise
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // output pixels
};

// What a frame's input poll delivers besides pointers.
struct AppEvents {
    std::vector<PointerEvent> pointers;
    std::vector<unsigned> textInput;  // UTF-32 code points typed this frame
    std::vector<int> keys;            // SDL key codes pressed this frame (backspace, return, escape ...)
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool paused = false;
    bool resumed = false;
    bool resized = false;
    bool exposed = false;  // the window was uncovered and must be shown whole
};

}  // namespace simmer
