#pragma once
// The analytics services as the game sees them: one call that reports an event to a named service
// ("firebase", "adjust", "bytebrew", "facebook") with its parameters. The desktop keeps an outbox;
// tests record the calls.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace simmer {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string service;
    std::string name;
    // Kept as a list, not a map: an event may repeat a parameter name.
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Queues the event for its service; never blocks on the network and never drops it.
    virtual void Track(const AnalyticsEvent& event) = 0;
};

}  // namespace simmer
