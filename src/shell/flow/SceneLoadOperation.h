#pragma once
// A scene loaded in the background: its preparation runs one step per frame while progress climbs
// to 0.9, then it waits until activation is allowed, builds its objects and is done.
#include <functional>
#include <string>
#include <vector>

namespace simmer {

struct SceneDefinition {
    std::string name;
    // Work done before the scene can appear (reading catalogues, warming caches), one per frame.
    std::vector<std::function<void()>> preparation;
    // Creates the scene's objects.
    std::function<void()> build;
};

class SceneLoadOperation {
public:
    static constexpr float ReadyProgress = 0.9f;

    explicit SceneLoadOperation(const SceneDefinition& scene) : _scene(scene) {}

    // Runs the next preparation step, or the activation once it is allowed.
    void Advance();

    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool allowSceneActivation = false;

private:
    const SceneDefinition& _scene;
    std::size_t _next = 0;
    float _progress = 0.0f;
    bool _done = false;
};

}  // namespace simmer
