/*
 * Judges reachability from the machine's own network interfaces. It sends nothing, so a positive
 * answer means a usable local link, not that a server responds.
 */
#include "platform/net/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace simmer {

// One entry must meet all three conditions; loopback alone or an empty list gives NotReachable.
NetworkReachability DesktopReachability::Classify(const std::vector<Interface>& interfaces) {
    const bool any = std::any_of(interfaces.begin(), interfaces.end(),
                                 [](const Interface& i) { return i.up && !i.loopback && i.hasAddress; });
    return any ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<DesktopReachability::Interface> DesktopReachability::ReadInterfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // A failed read looks like having no interfaces, so it ends as NotReachable.
        return out;
    }
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        Interface i;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.up = (a->ifa_flags & IFF_UP) != 0;
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // The address can be null, so it is tested before its family is read.
        i.hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        out.push_back(std::move(i));
    }
    freeifaddrs(list);
    return out;
}

NetworkReachability DesktopReachability::Reachability() const {
    return Classify(ReadInterfaces());
}

}  // namespace simmer
