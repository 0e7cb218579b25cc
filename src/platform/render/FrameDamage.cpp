/*
 * Finds which parts of a frame differ from the one before, by hashing draws into a grid of cells.
 * Each frame runs Begin, then Add for its draws in drawing order, then Finish, which compares
 * _current with _previous, merges differing cells into rectangles and swaps the grids. After a
 * size change the whole frame counts as dirty.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace simmer {

// Passing one result as the next seed chains several buffers. For 20 bytes, two steps take 16 and
// the tail loop takes the last 4.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    // Eight bytes a step: a frame hashes every vertex it draws, some batches thousands of them.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // memcpy reads the word without requiring `data` to be aligned to eight bytes.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 1099511628211ull;
        // Multiplication carries changes only upwards; this shift brings high bits back down.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

namespace {
// An empty cell must differ from a cell whose draws cancel out, so cells start from a seed.
constexpr std::uint64_t EmptyCell = 0x9E3779B97F4A7C15ull;

// Depends on order, so two overlapping draws that swap places change the cell even though their
// hashes are the same.
std::uint64_t Chain(std::uint64_t cell, std::uint64_t draw) {
    return (cell ^ draw) * 0x100000001B3ull + (cell >> 29);
}
}  // namespace

void FrameDamage::Begin(int width, int height) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        // Rounds up so a partial cell at the edge is covered: with cells of 64, a width of 130
        // needs 3 columns.
        _columns = (width + CellSize - 1) / CellSize;
        _rows = (height + CellSize - 1) / CellSize;
        _whole = true;
    }
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _current.assign(cells, EmptyCell);
    if (_previous.size() != cells) {
        _previous.assign(cells, EmptyCell);
        _whole = true;
    }
}

void FrameDamage::Add(std::uint64_t hash, const PixelRect& bounds) {
    const PixelRect b = bounds.Intersect({0, 0, _width, _height});
    if (b.Empty()) {
        return;
    }
    // x1 and y1 are exclusive, hence the minus one: with cells of 64, a rectangle ending at 64
    // touches column 0 only.
    const int cx0 = b.x0 / CellSize, cx1 = (b.x1 - 1) / CellSize;
    const int cy0 = b.y0 / CellSize, cy1 = (b.y1 - 1) / CellSize;
    for (int y = cy0; y <= cy1; ++y) {
        std::uint64_t* row = _current.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns);
        for (int x = cx0; x <= cx1; ++x) {
            row[x] = Chain(row[x], hash);
        }
    }
}

const std::vector<PixelRect>& FrameDamage::Finish() {
    _rects.clear();
    _open.clear();
    _dirtyArea = 0;
    if (_whole) {
        _whole = false;
        if (_width > 0 && _height > 0) {
            _rects.push_back({0, 0, _width, _height});
            _dirtyArea = _rects.back().Area();
        }
        _previous.swap(_current);
        return _rects;
    }
    // Runs of dirty cells per row; a run with the same span as one in the row above extends it.
    std::vector<PixelRect>& runs = _runs;
    for (int y = 0; y < _rows; ++y) {
        runs.clear();
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns);
        for (int x = 0; x < _columns;) {
            if (_current[base + x] == _previous[base + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < _columns && _current[base + x] != _previous[base + x]) {
                ++x;
            }
            // Cells at the right and bottom edges may stick out of the frame, so the run is cut to
            // its size.
            runs.push_back({start * CellSize, y * CellSize, std::min(x * CellSize, _width),
                            std::min((y + 1) * CellSize, _height)});
        }
        std::vector<PixelRect>& stillOpen = _stillOpen;
        stillOpen.clear();
        // _open holds rectangles that reach down to the row above. Columns 2 to 4 dirty in two
        // rows make one rectangle; if the next row has 2 to 5, that one closes and a new one
        // starts.
        for (PixelRect& open : _open) {
            const auto same = std::find_if(runs.begin(), runs.end(),
                                           [&](const PixelRect& r) { return r.x0 == open.x0 && r.x1 == open.x1; });
            if (same != runs.end()) {
                open.y1 = same->y1;
                stillOpen.push_back(open);
                runs.erase(same);
            } else {
                _rects.push_back(open);
            }
        }
        stillOpen.insert(stillOpen.end(), runs.begin(), runs.end());
        _open.swap(stillOpen);
    }
    // Rectangles reaching the last row have no later row to close them.
    _rects.insert(_rects.end(), _open.begin(), _open.end());
    for (const PixelRect& r : _rects) {
        _dirtyArea += r.Area();
    }
    // This frame becomes the next one's reference; Begin refills the other grid, so no copy is
    // needed.
    _previous.swap(_current);
    return _rects;
}

}  // namespace simmer
