// Remote values answers: any body either is refused (the earlier values stay) or gives text values,
// and every number read from them for the game is finite and in its range, or refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/services/remote/DocumentRemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    fuzz::TheWorld();
    const std::string body(reinterpret_cast<const char*>(data), size);
    DocumentRemoteValues values(std::make_unique<fuzz::BodyDocument>(body));
    bool answered = false;
    bool ok = false;
    values.LoadRemoteConfigs([&](bool good) {
        answered = true;
        ok = good;
    });
    fuzz::Check(answered);
    fuzz::Check(ok == values.HasRemoteConfigsBeenSet());
    fuzz::Check(ok == values.LastError().empty());
    for (const char* key : {"Tile_Effect_Percent_Default", "Tile_Effect_Percent_Increase", "Tile_Effect_Level_Gap",
                            "Tile_Effect_Start_From_Level", "Ads_Default_Interstitial_Timer_Sec"}) {
        const std::string text = values.GetRemoteConfigForKey(key, "5");
        if (const auto d = ParseDecimal(text)) {
            fuzz::Check(std::isfinite(*d));
            if (const auto in = InRange(key, *d, RemoteRanges::EffectPercent)) {
                fuzz::Check(*in >= 0.0 && *in <= 100.0);
            }
        }
        if (const auto i = ParseInt(text)) {
            fuzz::Check(ParseDecimal(text).has_value() && *ParseDecimal(text) == static_cast<double>(*i));
        }
    }
    return 0;
}
