#pragma once
// Grows the dock to eight slots. Once per level: the behaviour stays busy until the level unloads.
#include "puzzle/powerups/PUBehavior.h"

namespace simmer {

class PUExtraSlotBehavior final : public PUBehavior {
public:
    void Initialise() override {}
    bool Activate() override;
};

}  // namespace simmer
