#pragma once
// Flies the rightmost dock tiles back to their board cells. Refused (nothing spent) while the dock
// holds no tile that can leave it.
#include "puzzle/powerups/PUBehavior.h"

namespace simmer {

class PUUndoSettings;

class PUUndoBehavior final : public PUBehavior {
public:
    void Initialise() override;
    bool Activate() override;

private:
    PUUndoSettings* _settings = nullptr;
};

}  // namespace simmer
