#pragma once
// Network reachability on a computer: reachable over the local network when any interface other
// than loopback is up and has an address. A computer has no carrier data network.
#include <string>
#include <vector>

#include "platform/net/IHttpClient.h"

namespace simmer {

class DesktopReachability final : public IReachability {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    NetworkReachability Reachability() const override;

    // The rule, apart from the system query.
    static NetworkReachability Classify(const std::vector<Interface>& interfaces);
    // The interfaces as the system lists them (one entry per address family).
    static std::vector<Interface> ReadInterfaces();
};

}  // namespace simmer
