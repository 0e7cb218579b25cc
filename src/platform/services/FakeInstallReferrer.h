#pragma once
// Test install referrer: answers with a scripted result when the test says so, as the real service
// answers later and from its own schedule.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class FakeInstallReferrer final : public IInstallReferrer {
public:
    using Callback = std::function<void(bool ok, const std::string& referrerOrError)>;

    void Query(Callback onDone) override {
        ++queryCount;
        _waiting.push_back(std::move(onDone));
    }

    // Answers every waiting query; returns how many were answered.
    int Answer(bool ok, const std::string& referrerOrError) {
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& onDone : waiting) {
            if (onDone) {
                onDone(ok, referrerOrError);
            }
        }
        return static_cast<int>(waiting.size());
    }

    int queryCount = 0;

private:
    std::vector<Callback> _waiting;
};

}  // namespace simmer
