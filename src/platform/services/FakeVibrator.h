#pragma once
// Test vibrator: records every pulse.
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class FakeVibrator final : public IVibrator {
public:
    bool HasVibrator() const override { return hasVibrator; }
    void Vibrate(int milliseconds) override { pulses.push_back(milliseconds); }

    bool hasVibrator = true;
    std::vector<int> pulses;  // milliseconds of each call, oldest first
};

}  // namespace simmer
