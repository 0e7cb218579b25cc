#pragma once
// Starts the cooking meta-game in a built game scene: the cooking root joins the scene's "Game"
// object and starts itself once the game controller has.
namespace simmer {

class Application;
class Cook;
class GameScene;

Cook* StartCooking(Application& app, GameScene& scene);

}  // namespace simmer
