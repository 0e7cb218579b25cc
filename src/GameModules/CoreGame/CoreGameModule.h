#pragma once
// Starts the core-game pieces of the main menu (the tab bar and the background shop) in a built
// game scene; they join the scene's "Game" object and start once the game controller has.
namespace simmer {

class Application;
class GameScene;

namespace CoreGame {
class MainMenuTabs;
}

CoreGame::MainMenuTabs* StartCoreGame(Application& app, GameScene& scene);

}  // namespace simmer
