/*
 * Creates the cooking object under the world's "Game" object and returns the Cook component added
 * to it, which the scene's object holds.
 */
#include "GameModules/CookingSystem/CookingModule.h"

#include <string>

#include "GameModules/CookingSystem/Cook.h"
#include "platform/app/Application.h"
#include "platform/engine/Scene.h"

namespace simmer {

Cook* StartCooking(Application& app, GameScene& scene) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(Cook::ObjectName), world.Find("Game"));
    return object->AddComponent<Cook>(app, scene);
}

}  // namespace simmer
