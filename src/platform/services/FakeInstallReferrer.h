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

    void QueryDetails(DetailsCallback onDone) override {
        ++queryCount;
        _waitingDetails.push_back(std::move(onDone));
    }

    // Answers every waiting query; returns how many were answered. Detail queries get `details`
    // with the referrer text on success.
    int Answer(bool ok, const std::string& referrerOrError) {
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& onDone : waiting) {
            if (onDone) {
                onDone(ok, referrerOrError);
            }
        }
        auto waitingDetails = std::move(_waitingDetails);
        _waitingDetails.clear();
        InstallReferrerDetails answer = details;
        if (ok) {
            answer.installReferrer = referrerOrError;
        }
        for (auto& onDone : waitingDetails) {
            if (onDone) {
                onDone(ok, ok ? std::string() : referrerOrError, answer);
            }
        }
        return static_cast<int>(waiting.size() + waitingDetails.size());
    }

    InstallReferrerDetails details;

    int queryCount = 0;

private:
    std::vector<Callback> _waiting;
    std::vector<DetailsCallback> _waitingDetails;
};

}  // namespace simmer
