/*
 * Sends one query to the store's referrer service and writes the answer to the log from the
 * callback, keeping no state of its own.
 */
#include "MobileTools/Utilities/GoogleInstallRefer.h"

#include <fmt/format.h>

#include "platform/services/DeviceServices.h"
#include "utilities/Log.h"

namespace simmer {

void GoogleInstallRefer::Init(IInstallReferrer* referrer) {
    if (referrer == nullptr) {
        return;
    }
    referrer->QueryDetails([](bool ok, const std::string& error, const InstallReferrerDetails& d) {
        // On failure the details are not read: the error text is the only line logged, under the
        // same tag as the lines of a success.
        if (!ok) {
            Log::Info(fmt::format("{}{}", Tag, error));
            return;
        }
        Log::Info(fmt::format("{}referrer: {}", Tag, Log::Quote(d.installReferrer)));
        Log::Info(fmt::format("{}install version: {}", Tag, Log::Quote(d.installVersion)));
        Log::Info(fmt::format("{}instant app: {}", Tag, d.googlePlayInstant));
        Log::Info(fmt::format("{}install begin time: {}", Tag, d.installBeginTimestampSeconds));
        Log::Info(fmt::format("{}referrer click time: {}", Tag, d.referrerClickTimestampSeconds));
    });
}

}  // namespace simmer
