/*
 * Steps a scene through preparation, waiting and activation, one Advance call at a time. With
 * three steps progress reads 0.3, 0.6 and 0.9, and a later call builds the scene.
 */
#include "shell/flow/SceneLoadOperation.h"

namespace simmer {

void SceneLoadOperation::Advance() {
    if (_done) {
        return;
    }
    const std::size_t steps = _scene.preparation.size();
    if (_next < steps) {
        _scene.preparation[_next++]();
        _progress = ReadyProgress * static_cast<float>(_next) / static_cast<float>(steps);
        return;
    }
    // Also reached at once when there are no preparation steps, which avoids a division by zero
    // above.
    _progress = ReadyProgress;
    if (!allowSceneActivation) {
        return;
    }
    if (_scene.build) {
        _scene.build();
    }
    _progress = 1.0f;
    _done = true;
}

}  // namespace simmer
