/*
 * Derives the board's geometry from the camera view. Setup comes first because Recalculate divides
 * the field size it stores by a layer's cell counts, and Recalculate has to run for a level before
 * GetPosition, which reads the layer count and layer sizes kept there. Slot size follows from the
 * field alone, while tile size depends on the level too.
 */
#include "puzzle/level/LevelScaler.h"

#include "platform/engine/Camera.h"

namespace simmer {

void LevelScaler::Setup(Vec2 viewCenter, float viewHeight, float aspect, const GameData& gameData) {
    _gameData = &gameData;
    const float h = viewHeight;
    const float w = h * aspect;
    const LevelFieldOffset& o = levelFieldOffset;
    // Edges are offsets from the view centre. With h = 20, bottom 0.25 and top 0.13, minY is -5
    // and maxY is 7.4, so the field centre sits 1.2 above the view centre.
    const float minX = w * (o.left - 0.5f), maxX = w * (0.5f - o.right);
    const float minY = h * (o.bottom - 0.5f), maxY = h * (0.5f - o.top);
    _fieldCenter = viewCenter + Vec2{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    _fieldSize = {maxX - minX, maxY - minY};

    // Eight slot widths fill the field: seven slots and room for the extra one.
    const float a = _fieldSize.x / 8.0f;
    _slotSize = {a, a};
    if (gameData.IsNonSquare()) {
        const Vec2 r = gameData.TileSize();
        // The longer side keeps the full width a and the shorter one follows the ratio: r = {2, 1}
        // gives {a, a / 2}.
        _slotSize = r.x > r.y ? Vec2{a, a / r.x * r.y} : Vec2{a / r.y * r.x, a};
    }
}

void LevelScaler::Setup(const Camera& camera, const GameData& gameData) {
    Setup(camera.Position(), camera.OrthographicSize() * 2.0f, camera.Aspect(), gameData);
}

void LevelScaler::Recalculate(const LevelData& level) {
    _layerCount = level.AmountOfLayers();
    const Int2 even = level.EvenLayerSize();
    const Int2 odd = level.OddLayerSize();
    const Int2 bigger = level.IsEvenLayerBigger() ? even : odd;
    float s = 0.0f;
    // A level without cells gets scale 0 instead of a division by zero.
    if (bigger.x > 0 && bigger.y > 0) {
        s = std::min(_fieldSize.x / static_cast<float>(bigger.x), _fieldSize.y / static_cast<float>(bigger.y));
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    s = std::clamp(s, 0.0f, std::max(0.0f, Data().maxTileSize));
    _tileSize = {s, s};
    if (Data().IsNonSquare()) {
        const Vec2 r = Data().TileSize();
        if (r.x > r.y) {
            _tileSize.y = s / r.x * r.y;
        } else {
            _tileSize.x = s / r.y * r.x;
        }
    }
    _oddLevelSize = {_tileSize.x * static_cast<float>(odd.x), _tileSize.y * static_cast<float>(odd.y)};
    _evenLevelSize = {_tileSize.x * static_cast<float>(even.x), _tileSize.y * static_cast<float>(even.y)};
}

Vec3 LevelScaler::GetPosition(const ElementPosition& p) const {
    // Parity counted from the bottom layer, as the level defines it.
    const bool even = ((_layerCount - 1 - p.layerId) % 2 + 2) % 2 == 0;
    // Each parity is centred by its own size. With tile width 1, cell 0 lies at -1.5 in a layer
    // four wide and at -1 in one three wide, which gives the half-tile overlap.
    const Vec2 s = even ? _evenLevelSize : _oddLevelSize;
    return {_tileSize.x * (static_cast<float>(p.x) + 0.5f) - s.x / 2.0f,
            _tileSize.y * (static_cast<float>(p.y) + 0.5f) - s.y / 2.0f, static_cast<float>(p.layerId)};
}

}  // namespace simmer
