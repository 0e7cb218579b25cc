#pragma once
// Turns SDL's event queue into one frame's AppEvents: the mouse is pointer 0, each touch finger a
// pointer of its own, all positions in the renderer's output pixels (high-DPI aware).
#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Input.h"

union SDL_Event;

namespace simmer {

class SdlRenderer;

class SdlWindowEvents {
public:
    static constexpr int MousePointerId = 0;

    // Window size in screen points and output size in pixels; their ratio scales mouse positions.
    SdlWindowEvents(std::function<Vec2()> windowSize, std::function<Vec2()> outputSize);
    // Follows the renderer's window, which must outlive this.
    explicit SdlWindowEvents(const SdlRenderer& renderer);

    // Drains every pending SDL event.
    AppEvents Poll();
    // Adds what one SDL event means to `events`; Poll calls it for each event it drains.
    void Translate(const SDL_Event& event, AppEvents& events);

    // The on-screen keyboard and composed text input (UTF-32 in AppEvents::textInput).
    static void StartTextInput();
    static void StopTextInput();

    bool MousePressed() const { return _mousePressed; }
    std::size_t FingersDown() const { return _fingers.size(); }

private:
    Vec2 WindowToOutput(float x, float y) const;
    Vec2 NormalizedToOutput(float x, float y) const;
    int FingerPointer(std::int64_t finger);
    // A held pointer is cancelled when the game goes to the background: its release may never come.
    void CancelHeld(AppEvents& events);

    std::function<Vec2()> _windowSize;
    std::function<Vec2()> _outputSize;
    bool _mousePressed = false;
    Vec2 _mousePosition;
    bool _minimised = false;
    // SDL finger id -> pointer id; pointer ids start at 1 so they never collide with the mouse.
    std::map<std::int64_t, int> _fingers;
    std::map<std::int64_t, Vec2> _fingerPositions;
};

}  // namespace simmer
