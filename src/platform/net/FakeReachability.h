#pragma once
// Reachability set by the test or the headless run.
#include "platform/net/IHttpClient.h"

namespace simmer {

class FakeReachability final : public IReachability {
public:
    explicit FakeReachability(NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork)
        : _state(state) {}
    NetworkReachability Reachability() const override {
        ++_queries;
        return _state;
    }
    void Set(NetworkReachability state) { _state = state; }
    // How often the game asked.
    int Queries() const { return _queries; }

private:
    NetworkReachability _state;
    mutable int _queries = 0;
};

}  // namespace simmer
