#pragma once
// The player's acquisition channel from the attribution record: "incent", "non_incent" or "null",
// stored in "user_channel" and set as the analytics user property of the same name.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/remote/IAttributionSource.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class FirebaseUserSource {
public:
    static constexpr float AttributionSeconds = 3.0f;
    static constexpr std::string_view NullAttributionMessage = "Null Atrribution";
    static constexpr std::string_view NullNetworkMessage = "Null Atrribution Network";

    explicit FirebaseUserSource(IAttributionSource& attribution);
    ~FirebaseUserSource();

    // The Firebase start-up calls this when it initialises its components.
    void OnInit();
    // Applies an answer of the attribution service (what OnInit's request ends with).
    void OnAttribution(const std::optional<AttributionRecord>& record);
    // "non_incent" when the campaign contains "NonIncent", else "incent".
    static std::string ChannelOf(const AttributionRecord& record);

    const std::optional<AttributionRecord>& Record() const { return _record; }

    // The analytics user property to set (name, value).
    Event<const std::string&, const std::string&> OnUserProperty;

private:
    Routine RequestAfterDelay();

    IAttributionSource& _attribution;
    std::optional<AttributionRecord> _record;
    RoutineOwner _routines;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
