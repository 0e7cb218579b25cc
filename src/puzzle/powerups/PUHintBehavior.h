#pragma once
// Pulls the tiles that complete a set into the dock: the kind the dock holds most of, or, with an
// empty dock, the kind of a random board tile without an effect. Hinted tiles lose their effects.
#include "puzzle/powerups/PUBehavior.h"
#include "utilities/Tween.h"

namespace simmer {

class PUHintSettings;

class PUHintBehavior final : public PUBehavior {
public:
    static constexpr float BusySeconds = 1.0f;

    void Initialise() override;
    bool Activate() override;
    void ResetBehavior() override;

private:
    PUHintSettings* _settings = nullptr;
    TweenHandle _release;
};

}  // namespace simmer
