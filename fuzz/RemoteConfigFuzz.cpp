// Remote config answers through fetch, activate and the read of the interstitial timers: any body
// leaves the timers as they were or sets both to one value the interstitial policy can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MobileTools/SDK/Firebase/FirebaseRemoteConfig.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/services/remote/DocumentRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    fuzz::World& world = fuzz::TheWorld();
    const std::string body(reinterpret_cast<const char*>(data), size);
    DocumentRemoteConfig service(std::make_unique<fuzz::BodyDocument>(body), world.mainThread);
    FirebaseRemoteConfig config(service, FirebaseRemoteConfigData{"", 150.0f, 140.0f});
    config.OnInit();
    world.mainThread.Drain();
    const FirebaseRemoteConfigData& d = config.Data();
    const bool unchanged = d.adsInterTimerSec == 150.0f && d.adsInterTimerIncentSec == 140.0f;
    const bool read = d.adsInterTimerSec == d.adsInterTimerIncentSec && std::isfinite(d.adsInterTimerSec) &&
                      d.adsInterTimerSec >= RemoteRanges::InterTimer.min &&
                      d.adsInterTimerSec <= RemoteRanges::InterTimer.max;
    fuzz::Check(unchanged || read);
    return 0;
}
