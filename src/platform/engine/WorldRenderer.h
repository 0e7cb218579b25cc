#pragma once
// Draws the scene's sprites through a camera: active, enabled sprites with a texture, lowest
// sorting order first and, within one order, in creation order. Sprites wholly outside the
// viewport are skipped. Keeps its work list between frames, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

namespace simmer {

class Camera;
class IRenderer;
class Scene;
class SpriteRenderer;

class WorldRenderer {
public:
    void Draw(Scene& scene, const Camera& camera, IRenderer& renderer);
    // Sprites drawn by the last Draw.
    std::size_t DrawnCount() const { return _drawn; }

private:
    struct Item {
        int order;
        std::uint64_t creation;
        const SpriteRenderer* sprite;
    };
    std::vector<Item> _items;
    std::size_t _drawn = 0;
};

}  // namespace simmer
