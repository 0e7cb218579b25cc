/*
 * Builds SDL events by hand, feeds them to SdlWindowEvents and compares the resulting AppEvents
 * with the expected ones. The helpers fill in a zeroed event, and the fixture's Feed passes a
 * batch through Translate. Feed returns new AppEvents each time, but the translator lives as long
 * as the test, so held pointers and the minimised state carry over between batches. The last test
 * goes through SDL's real queue with Poll instead.
 */
#include "platform/render/SdlWindowEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace simmer::test {
namespace {

// Motion and button events are separate members of the SDL_Event union, so the coordinates go into
// the one matching the type; button is unused for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // One touch device for every finger, so fingerId alone tells them apart.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    // Finger positions are fractions of the window, not points: 0.5, 0.25 becomes 540, 480 on 1080
    // x 1920 pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A high-DPI window: 540 x 960 points drawn on 1080 x 1920 pixels.
class SdlWindowEventsTest : public ::testing::Test {
protected:
    AppEvents Feed(std::initializer_list<SDL_Event> sdlEvents) {
        AppEvents events;
        for (const SDL_Event& e : sdlEvents) {
            input.Translate(e, events);
        }
        return events;
    }
    // Size in points first, then in pixels; their ratio turns mouse point 10, 20 into pixel 20,
    // 40.
    SdlWindowEvents input{[] { return Vec2{540, 960}; }, [] { return Vec2{1080, 1920}; }};
};

void ExpectPointer(const PointerEvent& p, int id, PointerPhase phase, Vec2 position) {
    EXPECT_EQ(p.id, id);
    EXPECT_EQ(p.phase, phase);
    EXPECT_EQ(p.position, position);
}

TEST_F(SdlWindowEventsTest, MouseIsPointerZeroInOutputPixels) {
    const AppEvents events = Feed({Mouse(SDL_MOUSEMOTION, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 100, 200),
                                   Mouse(SDL_MOUSEMOTION, 110, 220), Mouse(SDL_MOUSEBUTTONUP, 120, 230)});
    ASSERT_EQ(events.pointers.size(), 4u);
    ExpectPointer(events.pointers[0], 0, PointerPhase::Move, {20, 40});
    ExpectPointer(events.pointers[1], 0, PointerPhase::Down, {200, 400});
    ExpectPointer(events.pointers[2], 0, PointerPhase::Move, {220, 440});
    ExpectPointer(events.pointers[3], 0, PointerPhase::Up, {240, 460});
    EXPECT_FALSE(input.MousePressed());
}

TEST_F(SdlWindowEventsTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID; accepting it would
    // count one finger twice.
    const AppEvents events = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                                   Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                   Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(events.pointers.empty());
}

TEST_F(SdlWindowEventsTest, FingersGetSmallIdsOfTheirOwnAndFreeThemOnRelease) {
    // Id 0 is the mouse, so finger 9001 becomes 1 and finger 42 becomes 2, whatever SDL calls
    // them.
    AppEvents events = Feed({Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f),
                             Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f),
                             Finger(SDL_FINGERMOTION, 555, 0.3f, 0.3f)});  // never pressed: ignored
    ASSERT_EQ(events.pointers.size(), 4u);
    ExpectPointer(events.pointers[0], 1, PointerPhase::Down, {540, 480});
    ExpectPointer(events.pointers[1], 2, PointerPhase::Down, {108, 192});
    ExpectPointer(events.pointers[2], 1, PointerPhase::Move, {540, 960});
    ExpectPointer(events.pointers[3], 1, PointerPhase::Up, {540, 960});
    EXPECT_EQ(input.FingersDown(), 1u);

    // Finger 42 still holds id 2, so the new finger takes the freed 1 rather than 3.
    events = Feed({Finger(SDL_FINGERDOWN, 77, 0, 0)});
    ASSERT_EQ(events.pointers.size(), 1u);
    EXPECT_EQ(events.pointers[0].id, 1);
}

TEST_F(SdlWindowEventsTest, FocusLossCancelsHeldPointersAndMinimiseIsOnePause) {
    // The result is dropped: this batch just leaves the mouse and one finger held down.
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    // Focus loss ends both presses, so the button release that follows has nothing to end and adds
    // no third pointer event.
    AppEvents events = Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                             Window(SDL_WINDOWEVENT_MINIMIZED), Mouse(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_TRUE(events.focusLost);
    EXPECT_TRUE(events.paused);
    ASSERT_EQ(events.pointers.size(), 2u);
    // A cancel carries the pointer's last position, here 5, 5 in points.
    ExpectPointer(events.pointers[0], 0, PointerPhase::Cancel, {10, 10});
    ExpectPointer(events.pointers[1], 1, PointerPhase::Cancel, {540, 960});

    events = Feed(
        {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    EXPECT_TRUE(events.resumed);
    EXPECT_TRUE(events.focusGained);
    EXPECT_TRUE(events.resized);
    EXPECT_FALSE(events.paused);
    // Restoring a window that was never minimised (un-maximise) is no resume.
    EXPECT_FALSE(Feed({Window(SDL_WINDOWEVENT_RESTORED)}).resumed);
}

TEST_F(SdlWindowEventsTest, PollDrainsTypedTextKeysAndQuitFromSdlsQueue) {
    auto renderer = MakeOffscreen(100, 100);  // starts SDL's event queue on the dummy driver
    ASSERT_TRUE(renderer);
    SdlWindowEvents queueInput(*renderer);
    // Empties the queue of whatever starting SDL put there, so the next Poll sees just the events
    // pushed below.
    queueInput.Poll();

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // UTF-8 sequences of one, two and four bytes, which must come out as three whole code points,
    // not seven bytes.
    SDL_strlcpy(text.text.text, "e\xC3\xA9\xF0\x9F\x8D\x85", sizeof text.text.text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event* e : {&text, &key, &quit}) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a
        // negative value on error.
        ASSERT_EQ(SDL_PushEvent(e), 1) << SDL_GetError();
    }
    const AppEvents events = queueInput.Poll();
    EXPECT_EQ(events.textInput, (std::vector<unsigned>{'e', 0xE9, 0x1F345}));
    EXPECT_EQ(events.keys, (std::vector<int>{SDLK_BACKSPACE}));
    EXPECT_TRUE(events.quit);
    // Quit is reported once and does not stick to later polls.
    EXPECT_FALSE(queueInput.Poll().quit);
}

}  // namespace
}  // namespace simmer::test
