/*
 * Adds the tab bar's component to a new object under "Game" and returns it at once; the bar itself
 * is built later, from the component's Start or Update.
 */
#include "GameModules/CoreGame/CoreGameModule.h"

#include <string>

#include "GameModules/CoreGame/MainMenuTabs.h"
#include "platform/app/Application.h"
#include "platform/engine/Scene.h"

namespace simmer {

CoreGame::MainMenuTabs* StartCoreGame(Application& app, GameScene& /*scene*/) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(CoreGame::MainMenuTabs::ObjectName), world.Find("Game"));
    return object->AddComponent<CoreGame::MainMenuTabs>(app);
}

}  // namespace simmer
