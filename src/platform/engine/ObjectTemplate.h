#pragma once
// An object template: a named function that builds an object tree in a scene under a parent and
// returns its root (a tile, a slot, a list item). Scene::Instantiate runs it.
#include <functional>
#include <string>

namespace simmer {

class GameObject;
class Scene;

struct ObjectTemplate {
    std::string name;
    std::function<GameObject*(Scene&, GameObject* parent)> build;
};

}  // namespace simmer
