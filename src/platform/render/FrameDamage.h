#pragma once
// Which parts of the picture need drawing again. The screen is cut into square cells; each cell
// keeps a hash of the ordered draws that touch it. A cell whose hash is the same as last frame's
// already shows the right pixels, so only the changed cells are cleared and drawn again: a menu at
// rest costs nearly nothing and a tap on the board redraws only around what moved.
#include <cstdint>
#include <vector>

namespace simmer {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 and y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // Inline: planning a frame intersects every draw with every redrawn area and band.
    PixelRect Intersect(const PixelRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
};

class FrameDamage {
public:
    static constexpr int CellSize = 32;

    // Starts a frame on a picture of this size; a new size makes every cell dirty.
    void Begin(int width, int height);
    // The next frame is drawn whole (the picture was lost or drawn over).
    void Invalidate() { _whole = true; }
    // One draw covering `bounds` (already inside the picture), identified by `hash`.
    void Add(std::uint64_t hash, const PixelRect& bounds);
    // The rectangles to clear and draw again, cells merged into few rectangles; the frame's cell
    // hashes become the ones the next frame compares with.
    const std::vector<PixelRect>& Finish();

    // The rectangles of the last finished frame.
    const std::vector<PixelRect>& Rects() const { return _rects; }
    // Pixels drawn again by the last finished frame.
    long long DirtyArea() const { return _dirtyArea; }

private:
    int _width = 0, _height = 0, _columns = 0, _rows = 0;
    bool _whole = true;
    std::vector<std::uint64_t> _current;
    std::vector<std::uint64_t> _previous;
    std::vector<PixelRect> _rects;
    std::vector<PixelRect> _open;
    std::vector<PixelRect> _runs;  // scratch, kept so a frame allocates nothing
    std::vector<PixelRect> _stillOpen;
    long long _dirtyArea = 0;
};

// A 64-bit hash of raw bytes in the manner of FNV-1a, eight bytes a step, chained through `seed`.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed = 14695981039346656037ull);

}  // namespace simmer
