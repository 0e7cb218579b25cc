#pragma once
// A UI root on a half-size portrait output (540 x 960 pixels, so one pixel is two canvas units)
// with its own tween engine, and a finger to press, move and release by element or pixel.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "utilities/Tween.h"

namespace simmer::test {

class UIFixture : public ::testing::Test {
protected:
    TweenEngine tweens;
    UIRoot ui{nullptr, &tweens};
    Canvas* canvas = nullptr;

    void SetUp() override {
        canvas = &ui.AddCanvas("Main");
        ui.SetOutputRect({0, 0, 540, 960});
    }

    // Runs the UI and its tweens for this many seconds in 60 Hz frames.
    void Advance(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            ui.Update(1.0f / 60.0f);
            tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }

    bool Down(Vec2 pixel, int id = 0) { return ui.HandlePointer({id, PointerPhase::Down, pixel}); }
    bool Move(Vec2 pixel, int id = 0) { return ui.HandlePointer({id, PointerPhase::Move, pixel}); }
    bool Up(Vec2 pixel, int id = 0) { return ui.HandlePointer({id, PointerPhase::Up, pixel}); }
    // Press and release on the element's centre; true when the UI kept the pointer from the world.
    bool Click(const UIElement& e) {
        const Vec2 p = e.PixelCenter();
        const bool down = Down(p);
        const bool up = Up(p);
        return down && up;
    }
};

}  // namespace simmer::test
