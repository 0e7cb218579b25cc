/*
 * Fills the world scene with a row of food tiles and one moving tile, then adds the UI demo on
 * top. Everything is set up once in Start; the class has no per-frame code, and the motion comes
 * from a callback given to the tween engine. MakeDemoGame is the way in, as the class is local to
 * this file.
 */
#include "core/DemoGame.h"

#include <array>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/ui/UIDemo.h"
#include "platform/ui/UIRoot.h"
#include "utilities/Log.h"
#include "utilities/Tween.h"

namespace simmer {

namespace {

class DemoGame final : public IGame {
public:
    bool Start(Application& app, std::string& /*error*/) override {
        PlatformServices& s = app.GetServices();
        Camera& camera = app.WorldCamera();
        camera.SetPosition({0.0f, 0.0f});
        camera.SetOrthographicSize(8.0f);

        RoundedRectStyle tileStyle;
        tileStyle.fill = Color::Hex(0xFFFBF0);
        tileStyle.radius = 20.0f;
        tileStyle.borderWidth = 4.0f;
        tileStyle.border = Color::Hex(0xD9BF98);
        // One texture serves the six row tiles and the bobbing one; each SpriteRenderer gets its
        // own size.
        const TexturePtr tile = s.shapes->RoundedRect(128, 128, tileStyle);

        // A fanned stack of tiles: later ones overlap earlier ones by sorting order.
        const std::array<const char*, 6> foods = {"🍎", "🧀", "🥕", "🍳", "🥛", "🍅"};
        Scene& scene = app.World();
        GameObject* row = scene.CreateGameObject("DemoRow");
        for (std::size_t i = 0; i < foods.size(); ++i) {
            GameObject* t = scene.CreateGameObject("Tile_" + std::to_string(i), row);
            // Centres run from x = -3.1 to 3.15 in steps of 1.25. Tiles are 1.5 wide, so
            // neighbours overlap by 0.25.
            t->GetTransform().SetLocalPosition({-3.1f + 1.25f * static_cast<float>(i), 1.5f, 0.0f});
            auto* back = t->AddComponent<SpriteRenderer>(tile, Vec2{1.5f, 1.5f});
            // Each tile takes two orders, 2i for its back and 2i + 1 for its picture. Tile 1 uses
            // 2 and 3, which puts its back over tile 0's picture (1) and under tile 2's back (4).
            back->SetSortingOrder(static_cast<int>(2 * i));
            GameObject* pic = scene.CreateGameObject("Picture", t);
            auto* picture = pic->AddComponent<SpriteRenderer>(s.renderer->Emoji(foods[i]), Vec2{1.15f, 1.1f});
            picture->SetSortingOrder(static_cast<int>(2 * i + 1));
            if (i % 2 == 1) {
                back->SetColor(Color(0.7f, 0.7f, 0.7f));  // covered tiles are dimmed
                picture->SetColor(Color(0.7f, 0.7f, 0.7f));
            }
        }

        // One tile bobs with an eased, yoyo tween.
        GameObject* bob = scene.CreateGameObject("Bobbing");
        bob->GetTransform().SetLocalPosition({0.0f, -2.0f, 0.0f});
        // Orders 20 and 21 lie above the row's highest, 11.
        bob->AddComponent<SpriteRenderer>(tile, Vec2{2.0f, 2.0f})->SetSortingOrder(20);
        GameObject* bobPic = scene.CreateGameObject("Picture", bob);
        bobPic->AddComponent<SpriteRenderer>(s.renderer->Emoji("🍰"), Vec2{1.55f, 1.45f})->SetSortingOrder(21);
        Transform* bobTransform = &bob->GetTransform();
        ObjectRef bobRef = bob->GetRef();
        // The range starts at -2.0, the height set above, so the tile does not jump when the tween
        // begins.
        s.tweens
            ->Float(-2.0f, -1.2f, 0.8f,
                    [bobTransform, bobRef](float y) {
                        // The callback holds a raw Transform pointer and may run after the object
                        // is gone, so the reference is tested before each write.
                        if (bobRef) {
                            bobTransform->SetLocalPosition({0.0f, y, 0.0f});
                        }
                    })
            .SetEase(Ease::SineInOut)
            .SetLoops(-1, true);

        BuildUIDemo(app.UI());
        Log::Info("Demo scene ready");
        return true;
    }
};

}  // namespace

std::unique_ptr<IGame> MakeDemoGame() {
    return std::make_unique<DemoGame>();
}

}  // namespace simmer
