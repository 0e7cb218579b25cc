#pragma once
// How a freshly generated board comes into view. The animation brings every tile to full scale,
// sets its covered or uncovered look and then calls the completion, exactly once and never after
// Clear.
#include <functional>

#include "utilities/Routine.h"

namespace simmer {

class LevelRepresentation;

class LevelSpawnAnimation {
public:
    virtual ~LevelSpawnAnimation() { _routine.Stop(); }

    // Clears a running animation and starts this one on the game's routine runner.
    void Play(LevelRepresentation& levelRepresentation, std::function<void()> onAnimationCompleted);
    // Stops the running routine (variants also stop their tweens).
    virtual void Clear() { _routine.Stop(); }
    bool IsPlaying() const { return _routine.IsRunning(); }

protected:
    virtual Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                      std::function<void()> onAnimationCompleted) = 0;

private:
    RoutineHandle _routine;
};

// Every tile at full scale with its final look at once; the board is playable one frame later.
class InstantSpawnAnimation final : public LevelSpawnAnimation {
protected:
    Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                              std::function<void()> onAnimationCompleted) override;
};

}  // namespace simmer
