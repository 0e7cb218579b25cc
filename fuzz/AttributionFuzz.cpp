// Attribution answers: any body is either no record or a record of texts, and the channel drawn
// from it is one of the three the game stores.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MobileTools/SDK/Firebase/FirebaseUserSource.h"
#include "MobileTools/Utilities/Keys.h"
#include "platform/services/remote/DocumentAttributionSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    fuzz::TheWorld();
    const std::string body(reinterpret_cast<const char*>(data), size);
    DocumentAttributionSource source(std::make_unique<fuzz::BodyDocument>(body));
    std::optional<AttributionRecord> record;
    bool answered = false;
    source.GetAttribution([&](const std::optional<AttributionRecord>& r) {
        answered = true;
        record = r;
    });
    fuzz::Check(answered);
    FirebaseUserSource user(source);
    user.OnAttribution(record);
    const std::string channel = Keys::UserChannel();
    fuzz::Check(channel == "incent" || channel == "non_incent" || channel == "null");
    return 0;
}
