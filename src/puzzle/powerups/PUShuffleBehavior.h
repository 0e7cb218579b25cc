#pragma once
// Moves the board's tiles to each other's places (linked tiles stay), then grows them back in a
// staggered scale-in. Refused while fewer than two tiles may move.
#include <memory>

#include "puzzle/powerups/PUBehavior.h"

namespace simmer {

class OptimisedTilesScaleTweenCase;
class PUShuffleSettings;

class PUShuffleBehavior final : public PUBehavior {
public:
    PUShuffleBehavior();
    ~PUShuffleBehavior() override;

    void Initialise() override;
    bool Activate() override;
    // Also stops a running scale-in, so it never touches the tiles of the next level.
    void ResetBehavior() override;

private:
    PUShuffleSettings* _settings = nullptr;
    std::unique_ptr<OptimisedTilesScaleTweenCase> _scale;
};

}  // namespace simmer
