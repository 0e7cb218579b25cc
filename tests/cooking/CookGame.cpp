/*
 * Boots the whole game on a harness with the tutorial off and the licence accepted. Boot has to
 * succeed before Root or Tap is used, because both work on the running game. Restart waits out the
 * loading screen just as Boot does.
 */
#include "CookGame.h"

#include "platform/engine/Scene.h"

namespace simmer::test {

CookGame::CookGame() {
    GameHarness::Options options;
    options.settings = {{"showTutorial", "false"}, {"eulaAccepted", "true"}};
    harness = std::make_unique<GameHarness>(std::move(options));
}

bool CookGame::Boot() {
    if (!harness->Boot()) {
        return false;
    }
    harness->Seconds(2.6);
    return true;
}

bool CookGame::Restart() {
    if (!harness->Restart()) {
        return false;
    }
    harness->Seconds(2.6);
    return true;
}

Cook& CookGame::Root() {
    GameObject* object = harness->App().World().Find("Game/Cook");
    return *object->GetComponent<Cook>();
}

bool CookGame::Tap(const std::string& name) {
    if (!harness->TapUI(name)) {
        return false;
    }
    harness->Frames(3);
    return true;
}

}  // namespace simmer::test
