#pragma once
// The attribution service (Adjust-style): where this player was acquired.
#include <functional>
#include <optional>
#include <string>

namespace simmer {

struct AttributionRecord {
    std::string campaign;
    std::string network;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string adgroup;
};

class IAttributionSource {
public:
    virtual ~IAttributionSource() = default;
    // Answers once on the main thread; nullopt when the service has no record.
    virtual void GetAttribution(std::function<void(const std::optional<AttributionRecord>&)> onDone) = 0;
};

}  // namespace simmer
