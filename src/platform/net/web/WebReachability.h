#pragma once
// Network reachability in a browser: the page's navigator.onLine. A browser does not say whether
// the connection is a carrier's, so an online page counts as the local network.
#include "platform/net/IHttpClient.h"

namespace simmer {

class WebReachability final : public IReachability {
public:
    NetworkReachability Reachability() const override;
};

}  // namespace simmer
