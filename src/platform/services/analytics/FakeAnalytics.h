/*
 * Appends tracked events to one public list, which the query methods filter afresh on each call,
 * so a test can also read or clear the list directly.
 */
#pragma once
// Test analytics: records every event in order.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/services/analytics/IAnalytics.h"

namespace simmer {

class FakeAnalytics final : public IAnalytics {
public:
    void Track(const AnalyticsEvent& event) override { events.push_back(event); }

    // Both names must match exactly; parameters are ignored, so repeated events each count.
    int Count(std::string_view service, std::string_view name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) {
            return e.service == service && e.name == name;
        }));
    }
    // Returns copies in tracking order, which later Track calls leave untouched.
    std::vector<AnalyticsEvent> Of(std::string_view service) const {
        std::vector<AnalyticsEvent> out;
        std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                     [&](const AnalyticsEvent& e) { return e.service == service; });
        return out;
    }

    std::vector<AnalyticsEvent> events;
};

}  // namespace simmer
