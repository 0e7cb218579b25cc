/*
 * Waits, asks for the attribution record and turns the answer into a channel name. OnInit starts
 * the routine, whose callback hands the answer to OnAttribution; that stores the channel and
 * raises OnUserProperty for listeners.
 */
#include "MobileTools/SDK/Firebase/FirebaseUserSource.h"

#include "MobileTools/Utilities/Keys.h"
#include "platform/core/Services.h"
#include "utilities/Log.h"

namespace simmer {

FirebaseUserSource::FirebaseUserSource(IAttributionSource& attribution) : _attribution(attribution) {}

FirebaseUserSource::~FirebaseUserSource() = default;

void FirebaseUserSource::OnInit() {
    _routines.SetRunner(Services().routines);
    _routines.Start(RequestAfterDelay());
}

Routine FirebaseUserSource::RequestAfterDelay() {
    co_await WaitSeconds{AttributionSeconds};
    _attribution.GetAttribution([this, alive = std::weak_ptr<int>(_alive)](const std::optional<AttributionRecord>& r) {
        // The answer may outlive this object, so it is dropped once _alive is gone.
        if (alive.lock()) {
            OnAttribution(r);
        }
    });
}

std::string FirebaseUserSource::ChannelOf(const AttributionRecord& record) {
    // The search is case-sensitive, and an empty campaign counts as "incent".
    return record.campaign.find("NonIncent") != std::string::npos ? "non_incent" : "incent";
}

void FirebaseUserSource::OnAttribution(const std::optional<AttributionRecord>& record) {
    if (record && !record->network.empty()) {
        _record = record;
        const std::string channel = ChannelOf(*record);
        Keys::SetChannel(channel);
        OnUserProperty.Raise(std::string(Keys::UserChannelKey), channel);
        return;
    }
    // Both failures store the text "null", but raise no user property and leave _record untouched.
    Log::Error(record ? NullNetworkMessage : NullAttributionMessage);
    Keys::SetChannel("null");
}

}  // namespace simmer
