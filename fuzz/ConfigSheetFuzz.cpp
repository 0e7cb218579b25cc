// The configuration sheet (CSV): any body parses into trimmed, non-empty, one-line rows, and
// applying them leaves every key it writes within what the interstitial policy can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "MobileTools/Utilities/ConfigDownloader.h"
#include "MobileTools/Utilities/Keys.h"
#include "MobileTools/Utilities/RemoteNumbers.h"

namespace {

bool Trimmed(const std::string& text) {
    return !text.empty() && simmer::TrimBlanks(text) == text && text.find('\n') == std::string::npos;
}

bool In(double value, simmer::RemoteRange range) {
    return std::isfinite(value) && value >= range.min && value <= range.max;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    fuzz::TheWorld();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto rows = ConfigDownloader::Parse(body);
    for (const CsvData& row : rows) {
        fuzz::Check(Trimmed(row.name) && Trimmed(row.value) && row.value.find(',') == std::string::npos);
    }
    Keys::SetInterTimer(180.0f);
    Keys::SetInterTimerInsent(180.0f);
    Keys::SetForceInterEveryXLevels(2);
    ConfigDownloader::Apply(rows);
    fuzz::Check(In(Keys::InterTimer(), RemoteRanges::InterTimer));
    fuzz::Check(In(Keys::InterTimerInsent(), RemoteRanges::InterTimer));
    fuzz::Check(In(Keys::InterEveryLevel(), RemoteRanges::InterEveryLevels));
    return 0;
}
