/*
 * Measures the canvas and the screen in device pixels and paints changed rectangles onto the
 * page's 2D canvas. Each rectangle is repacked into one reused buffer, which the script draws from
 * before the next rectangle overwrites it. The drawing context is kept on Module and fetched again
 * when the canvas element changes.
 */
#include "platform/render/web/CanvasPresenter.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace simmer {

void CanvasPresenter::CanvasPixels(int& width, int& height) {
    if (emscripten_get_canvas_element_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        width = height = 0;
    }
}

void CanvasPresenter::ScreenPixels(int& width, int& height) {
    int w = 0, h = 0;
    emscripten_get_screen_size(&w, &h);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // The longer side serves for both dimensions, so turning the screen needs no more room: 800 x
    // 360 at ratio 2.5 gives 2000 x 2000.
    const int side = static_cast<int>(std::ceil(std::max(w, h) * ratio));
    width = height = side;
}

void CanvasPresenter::Show(const std::uint32_t* argb, int pitch, const SDL_Rect* rects, int count) {
    // `pitch` counts bytes and a pixel takes four, while the row arithmetic below steps in whole
    // pixels.
    const int stride = pitch / 4;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        if (r.w <= 0 || r.h <= 0) {
            continue;
        }
        // Sized before data() is taken, since growing the vector can move its storage.
        _rgba.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
        std::uint32_t* out = _rgba.data();
        // Red and blue trade places and alpha is forced to full: 0x00112233 becomes 0xFF332211.
        for (int y = 0; y < r.h; ++y) {
            const std::uint32_t* row = argb + static_cast<std::size_t>(r.y + y) * stride + r.x;
            for (int x = 0; x < r.w; ++x) {
                // ARGB in a little-endian word is the bytes B, G, R, A; the canvas wants R, G, B, A (opaque).
                const std::uint32_t p = row[x];
                *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
        // A view on the wasm memory, not a copy: the canvas takes the pixels straight from it.
        EM_ASM(
            {
                var canvas = Module['canvas'];
                if (!Module.simmerContext || Module.simmerContextCanvas !== canvas) {
                    Module.simmerContext = canvas.getContext('2d', {alpha : false});
                    Module.simmerContextCanvas = canvas;
                }
                var pixels = new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4);
                Module.simmerContext.putImageData(new ImageData(pixels, $1, $2), $3, $4);
            },
            _rgba.data(), r.w, r.h, r.x, r.y);
    }
}

}  // namespace simmer
