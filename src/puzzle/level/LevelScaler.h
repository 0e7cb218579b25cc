#pragma once
// Fits the board and the dock slots to the camera view and turns grid cells into positions in the
// layers parent's space.
#include <cstdint>

#include "puzzle/data/ElementPosition.h"
#include "puzzle/data/LevelData.h"
#include "puzzle/level/GameData.h"
#include "utilities/Math.h"

namespace simmer {

class Camera;

// Share of the screen's width (left, right) or height (top, bottom) kept free on each side.
struct LevelFieldOffset {
    float left = 0.04f;
    float right = 0.04f;
    float top = 0.13f;
    float bottom = 0.25f;
};

class LevelScaler {
public:
    LevelFieldOffset levelFieldOffset;

    // Start-up: the level field around the view's centre and the slot size. h is the view height
    // in world units, aspect its width over height.
    void Setup(Vec2 viewCenter, float viewHeight, float aspect, const GameData& gameData);
    void Setup(const Camera& camera, const GameData& gameData);

    // The tile and layer sizes of a level; call before its tiles are placed.
    void Recalculate(const LevelData& level);

    // Centre of a grid cell relative to the layers parent; the depth is the layer index, so higher
    // layers lie nearer to the camera.
    Vec3 GetPosition(const ElementPosition& position) const;

    Vec2 LevelFieldCenter() const { return _fieldCenter; }
    Vec2 LevelFieldSize() const { return _fieldSize; }
    Vec2 TileSize() const { return _tileSize; }
    Vec2 OddLevelSize() const { return _oddLevelSize; }
    Vec2 EvenLevelSize() const { return _evenLevelSize; }
    Vec2 SlotSize() const { return _slotSize; }

private:
    const GameData* _gameData = nullptr;
    GameData _defaults;
    Vec2 _fieldCenter;
    Vec2 _fieldSize;
    Vec2 _tileSize{1.0f, 1.0f};
    Vec2 _oddLevelSize;
    Vec2 _evenLevelSize;
    Vec2 _slotSize{1.0f, 1.0f};
    std::int32_t _layerCount = 0;

    const GameData& Data() const { return _gameData != nullptr ? *_gameData : _defaults; }
};

}  // namespace simmer
