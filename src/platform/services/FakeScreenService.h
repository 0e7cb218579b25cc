#pragma once
// Test screen: remembers the keep-awake request and reports a chosen refresh rate.
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class FakeScreenService final : public IScreenService {
public:
    void SetKeepAwake(bool keepAwake) override {
        _keepAwake = keepAwake;
        requests.push_back(keepAwake);
    }
    bool KeepAwake() const override { return _keepAwake; }
    int DisplayRefreshRate() const override { return refreshRate; }

    int refreshRate = 60;
    std::vector<bool> requests;

private:
    bool _keepAwake = false;
};

}  // namespace simmer
