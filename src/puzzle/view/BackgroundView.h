#pragma once
// Draws the background of the catalogue behind the board: its pattern in its two colours, filling
// the camera's view, under everything else.
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/IRenderer.h"
#include "puzzle/data/BackgroundData.h"
#include "puzzle/view/PixelArt.h"

namespace simmer {

class Camera;
class SpriteRenderer;

class BackgroundView final : public Component {
public:
    static constexpr int SortingOrder = -20000;

    // Shows the background fitted to the camera's view; null shows none.
    void Show(const BackgroundData* background, const Camera& camera);
    const BackgroundData* Shown() const { return _shown; }

    // The picture of a background template, at a small size that is stretched over the view.
    static PixelImage Picture(const BackgroundTemplate& backgroundTemplate, int width, int height);

private:
    SpriteRenderer* _sprite = nullptr;
    const BackgroundData* _shown = nullptr;
    std::map<std::string, TexturePtr> _textures;
};

}  // namespace simmer
