/*
 * Drains SDL's queue and translates each event into the AppEvents of one frame. Mouse positions
 * are scaled by output size over window size, finger positions by the output size alone, and both
 * become pointer events with a phase. The held button, the live fingers and the minimised flag
 * persist between polls, so a press ends once, by its release or by a cancel, and pause and resume
 * alternate. Losing focus or going to the background cancels whatever is held.
 */
#include "platform/render/SdlWindowEvents.h"

#include <SDL.h>

#include <set>

#include "platform/render/SdlRenderer.h"
#include "platform/render/Utf8.h"

namespace simmer {

SdlWindowEvents::SdlWindowEvents(std::function<Vec2()> windowSize, std::function<Vec2()> outputSize)
    : _windowSize(std::move(windowSize)), _outputSize(std::move(outputSize)) {}

// Both lambdas keep a reference and ask the renderer at each conversion, so a resized window needs
// no update here.
SdlWindowEvents::SdlWindowEvents(const SdlRenderer& renderer)
    : SdlWindowEvents([&renderer] { return renderer.WindowSize(); }, [&renderer] { return renderer.OutputSize(); }) {}

AppEvents SdlWindowEvents::Poll() {
    AppEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event, events);
    }
    return events;
}

void SdlWindowEvents::StartTextInput() {
    SDL_StartTextInput();
}

void SdlWindowEvents::StopTextInput() {
    SDL_StopTextInput();
}

Vec2 SdlWindowEvents::WindowToOutput(float x, float y) const {
    const Vec2 window = _windowSize();
    const Vec2 output = _outputSize();
    // A window 800 points wide with an output of 1600 pixels gives a scale of 2, so a click at x =
    // 100 lands at 200. A window size of zero falls back to 1 instead of dividing by zero.
    const float sx = window.x > 0 ? output.x / window.x : 1.0f;
    const float sy = window.y > 0 ? output.y / window.y : 1.0f;
    return {x * sx, y * sy};
}

Vec2 SdlWindowEvents::NormalizedToOutput(float x, float y) const {
    const Vec2 output = _outputSize();
    return {x * output.x, y * output.y};
}

// Returns the id a finger already holds, or gives it the lowest free one from 1 up: with 1 and 3
// in use, a new finger gets 2. Ids are reused, so one stands for the same finger only until its Up
// or Cancel.
int SdlWindowEvents::FingerPointer(std::int64_t finger) {
    if (const auto found = _fingers.find(finger); found != _fingers.end()) {
        return found->second;
    }
    std::set<int> used;
    for (const auto& [sdlId, pointer] : _fingers) {
        used.insert(pointer);
    }
    int pointer = 1;
    while (used.count(pointer)) {
        ++pointer;
    }
    _fingers.emplace(finger, pointer);
    return pointer;
}

// Each cancel carries the last known position. The state is then cleared, so a late release finds
// nothing held and Translate drops it instead of ending the pointer twice.
void SdlWindowEvents::CancelHeld(AppEvents& events) {
    if (_mousePressed) {
        events.pointers.push_back({MousePointerId, PointerPhase::Cancel, _mousePosition});
        _mousePressed = false;
    }
    for (const auto& [finger, pointer] : _fingers) {
        events.pointers.push_back({pointer, PointerPhase::Cancel, _fingerPositions[finger]});
    }
    _fingers.clear();
    _fingerPositions.clear();
}

void SdlWindowEvents::Translate(const SDL_Event& event, AppEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;

        // Only the primary button is a finger; SDL's mouse events made from touches are skipped
        // because the touch events themselves arrive too.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _mousePosition = WindowToOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (!down && !_mousePressed) {
                break;  // released after a cancel: the press is already over
            }
            _mousePressed = down;
            events.pointers.push_back({MousePointerId, down ? PointerPhase::Down : PointerPhase::Up, _mousePosition});
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // Motion is reported with or without the button held, so a Move for the mouse does not
            // imply a press.
            _mousePosition = WindowToOutput(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            events.pointers.push_back({MousePointerId, PointerPhase::Move, _mousePosition});
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL makes from the mouse are skipped, since the mouse events already
            // cover them.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            const std::int64_t finger = event.tfinger.fingerId;
            const bool known = _fingers.count(finger) > 0;
            if (event.type != SDL_FINGERDOWN && !known) {
                break;  // a finger cancelled with the focus, or pressed before the game started
            }
            const Vec2 position = NormalizedToOutput(event.tfinger.x, event.tfinger.y);
            const int pointer = FingerPointer(finger);
            PointerPhase phase = PointerPhase::Move;
            if (event.type == SDL_FINGERDOWN) {
                phase = PointerPhase::Down;
            } else if (event.type == SDL_FINGERUP) {
                phase = PointerPhase::Up;
            }
            events.pointers.push_back({pointer, phase, position});
            // An Up frees the pointer id for the next finger; a Down or Move stores the position
            // that a later cancel reports.
            if (phase == PointerPhase::Up) {
                _fingers.erase(finger);
                _fingerPositions.erase(finger);
            } else {
                _fingerPositions[finger] = position;
            }
            break;
        }

        case SDL_TEXTINPUT:
            for (const char32_t cp : DecodeUtf8(event.text.text)) {
                events.textInput.push_back(static_cast<unsigned>(cp));
            }
            break;
        case SDL_KEYDOWN:
            events.keys.push_back(event.key.keysym.sym);
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    events.focusLost = true;
                    CancelHeld(events);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    events.focusGained = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag is shared with the background events below, so a platform that
                    // sends both kinds pauses only once.
                    if (!_minimised) {
                        _minimised = true;
                        events.paused = true;
                        CancelHeld(events);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this when a maximised window returns to its normal size,
                    // which is no resume.
                    if (_minimised) {
                        _minimised = false;
                        events.resumed = true;
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    events.resized = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    events.exposed = true;
                    break;
                default:
                    break;
            }
            break;

        // Phones and browsers send these instead of minimise and restore.
        case SDL_APP_WILLENTERBACKGROUND:
            if (!_minimised) {
                _minimised = true;
                events.paused = true;
                CancelHeld(events);
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (_minimised) {
                _minimised = false;
                events.resumed = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace simmer
