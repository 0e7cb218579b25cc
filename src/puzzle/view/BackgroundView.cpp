/*
 * Paints a background pattern pixel by pixel into a small image and shows it as one sprite
 * stretched over the camera's view. Show adds the sprite on first use, then looks for a texture
 * under the template's name and calls Picture only when there is none. Position and size are taken
 * from the camera on each successful Show, so a later change of view needs another call.
 */
#include "puzzle/view/BackgroundView.h"

#include <cmath>

#include "platform/core/Services.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace simmer {

namespace {

constexpr int PictureWidth = 216;
constexpr int PictureHeight = 384;

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, Clamp01(t));
}

}  // namespace

PixelImage BackgroundView::Picture(const BackgroundTemplate& t, int width, int height) {
    PixelImage image(width, height);
    const Color base = t.baseColor;
    const Color accent = t.accentColor;
    for (int y = 0; y < height; ++y) {
        // A soft fall from the base colour at the top towards the accent at the bottom.
        const float fall = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        const Color ground = Mix(base, accent, t.pattern == BackgroundPattern::Gradient ? fall : fall * 0.35f);
        for (int x = 0; x < width; ++x) {
            Color c = ground;
            switch (t.pattern) {
                case BackgroundPattern::Gradient:
                    break;
                case BackgroundPattern::Gingham: {
                    const bool across = (x / 12) % 2 == 0;
                    const bool down = (y / 12) % 2 == 0;
                    // The two stripe directions add up: where both cross, the accent weighs 0.9,
                    // where one runs 0.45, and elsewhere 0. So (0, 0) is dark, (12, 0) medium and
                    // (12, 12) plain ground.
                    c = Mix(ground, accent, (across ? 0.45f : 0.0f) + (down ? 0.45f : 0.0f));
                    break;
                }
                case BackgroundPattern::WallTiles: {
                    // Each 27-pixel cell starts with two pixels of grout. The default width of 216
                    // holds exactly eight cells.
                    const bool grout = x % 27 < 2 || y % 27 < 2;
                    const bool shine = x % 27 >= 4 && x % 27 < 7 && y % 27 >= 4 && y % 27 < 14;
                    c = grout ? Mix(ground, accent, 0.9f) : (shine ? Mix(ground, Color::White(), 0.35f) : ground);
                    break;
                }
                case BackgroundPattern::Dots: {
                    const int row = y / 24;
                    // Odd rows shift by half a cell, which staggers the dots. cx and cy are
                    // measured from the middle of the 24-pixel cell.
                    const float cx = static_cast<float>((x + (row % 2) * 12) % 24) - 12.0f;
                    const float cy = static_cast<float>(y % 24) - 12.0f;
                    const float d = std::sqrt(cx * cx + cy * cy);
                    // Full strength up to 3.5 pixels from the centre, fading to nothing at 4.5,
                    // which gives the dot a soft edge one pixel wide.
                    c = Mix(ground, accent, Clamp01(4.5f - d) * 0.85f);
                    break;
                }
            }
            image.pixels[static_cast<std::size_t>(y * width + x)] = PixelArt::Pack(c);
        }
    }
    return image;
}

void BackgroundView::Show(const BackgroundData* background, const Camera& camera) {
    // Set before the renderer check, so Shown reports the background even when nothing can be
    // drawn.
    _shown = background;
    if (_sprite == nullptr) {
        _sprite = GetGameObject().AddComponent<SpriteRenderer>();
        _sprite->SetSortingOrder(SortingOrder);
    }
    if (background == nullptr || !HasServices() || Services().renderer == nullptr) {
        _sprite->SetTexture(nullptr);
        return;
    }
    const BackgroundTemplate& t = background->backgroundTemplate;
    TexturePtr& texture = _textures[t.name];
    // A null texture left by a failed creation is tried again on the next Show.
    if (!texture) {
        const PixelImage picture = Picture(t, PictureWidth, PictureHeight);
        texture = Services().renderer->CreateTexture(picture.width, picture.height, picture.pixels);
    }
    _sprite->SetTexture(texture);
    const RectF view = camera.ViewBounds();
    GetTransform().SetPosition({view.Center().x, view.Center().y, 50.0f});
    _sprite->SetSize({view.w, view.h});
}

}  // namespace simmer
