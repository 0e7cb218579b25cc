#pragma once
// Shows the game's picture on the page's canvas. SDL's window framebuffer on the browser is made at
// CSS pixels and sent whole every frame; this one draws at the canvas's own (device) pixels and
// sends only the rectangles that changed, each turned from ARGB into the canvas's RGBA order.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

namespace simmer {

class CanvasPresenter {
public:
    // The canvas's drawing-buffer size (CSS size times the device pixel ratio).
    static void CanvasPixels(int& width, int& height);
    // The largest canvas the screen can hold in either orientation, in device pixels.
    static void ScreenPixels(int& width, int& height);

    // Copies the rectangles of an ARGB8888 picture (`pitch` in bytes) to the canvas.
    void Show(const std::uint32_t* argb, int pitch, const SDL_Rect* rects, int count);

private:
    std::vector<std::uint32_t> _rgba;
};

}  // namespace simmer
