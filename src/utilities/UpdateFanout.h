#pragma once
// Per-frame, fixed-step and late-update fan-out: components subscribe, the frame loop raises.
#include "utilities/Event.h"

namespace simmer {

class UpdateFanout {
public:
    Event<float> onUpdate;       // every frame, game delta time
    Event<float> onFixedUpdate;  // every fixed step, fixed delta time
    Event<float> onLateUpdate;   // every frame, after updates, routines and tweens
};

}  // namespace simmer
