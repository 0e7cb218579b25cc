#pragma once
// The oven's upgrade hook. Upgrading only announces itself: it has no price, changes no oven state
// and saves nothing, so listeners decide what an upgrade means.
#include "utilities/Event.h"

namespace simmer {

class OvenUpgrade {
public:
    Event<> OnUpgrade;

    void Upgrade() { OnUpgrade.Raise(); }
};

}  // namespace simmer
