/*
 * Turns one ad's data into a record of texts, posts it as JSON and logs how the post ended. From
 * builds the record without touching the sender, so a caller makes the record first and then hands
 * it to Send.
 */
#include "MobileTools/SDK/Firebase/BugReportAdsToSheet.h"

#include <fmt/format.h>

#include "MobileTools/SDK/Applovin/MaxFile.h"
#include "platform/net/IHttpClient.h"
#include "utilities/DateTime.h"
#include "utilities/Log.h"

namespace simmer {

AdPostData AdPostData::From(const AdInfoData& info, const DateTime& now) {
    const CivilTime c = now.ToCivil();
    AdPostData d;
    d.date = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, c.hour, c.minute, c.second);
    d.adFormat = info.AdFormat;
    d.placement = info.Placement;
    d.dspName = info.DspName;
    d.networkName = info.NetworkName;
    d.networkPlacement = info.NetworkPlacement;
    d.creativeId = info.CreativeIdentifier;
    // A floating-point amount gets the shortest text that reads back as the same number, so 0.0125
    // stays "0.0125" instead of being cut to a fixed count of decimals.
    d.revenue = fmt::format("{}", info.Revenue);
    d.revPrecision = info.RevenuePrecision;
    return d;
}

BugReportAdsToSheet::BugReportAdsToSheet(IHttpClient* http, std::string url) : _http(http), _url(std::move(url)) {}

BugReportAdsToSheet::~BugReportAdsToSheet() = default;

void BugReportAdsToSheet::Send(const AdPostData& data) {
    if (_url.empty() || _http == nullptr) {
        if (!_toldNoAddress) {
            _toldNoAddress = true;
            Log::Warning(NoAddressMessage);
        }
        return;
    }
    // The answer may come after the sender is gone; the weak reference then fails to lock and the
    // outcome is not logged.
    _http->Post(
        _url, ToJsonText(data), "application/json", [alive = std::weak_ptr<int>(_alive)](const HttpResponse& r) {
            if (!alive.lock()) {
                return;
            }
            if (r.Ok()) {
                Log::Info(fmt::format("{}{}", SentMessage, Log::Quote(r.body)));
            } else {
                // An answer without an error text falls back to its code, as in "Error sending
                // data: HTTP 404".
                Log::Error(
                    fmt::format("{}{}", FailedMessage, r.error.empty() ? fmt::format("HTTP {}", r.code) : r.error));
            }
        });
}

}  // namespace simmer
