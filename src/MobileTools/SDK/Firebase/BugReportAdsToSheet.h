#pragma once
// The ad report: one ad's information as a JSON object of texts, sent by POST to the ad report
// address ("googleAppsScriptUrl"). The answer only logs; nothing is retried. With no address the
// report is dropped with one log line per run instead of failing at every send.
#include <memory>
#include <string>
#include <string_view>

#include "save/RecordJson.h"

namespace simmer {

class IHttpClient;
struct AdInfoData;
struct DateTime;

struct AdPostData {
    std::string date;
    std::string adFormat;
    std::string placement;
    std::string dspName;
    std::string networkName;
    std::string networkPlacement;
    std::string creativeId;
    std::string revenue;
    std::string revPrecision;

    // The logged ad's information, dated `now` (invariant "MM/dd/yyyy HH:mm:ss").
    static AdPostData From(const AdInfoData& info, const DateTime& now);
};
SIMMER_RECORD(AdPostData, date, adFormat, placement, dspName, networkName, networkPlacement, creativeId, revenue,
              revPrecision)

class BugReportAdsToSheet {
public:
    static constexpr std::string_view UrlSetting = "googleAppsScriptUrl";
    static constexpr std::string_view SentMessage = "Data sent successfully: ";
    static constexpr std::string_view FailedMessage = "Error sending data: ";
    static constexpr std::string_view NoAddressMessage =
        "[Ad Report]: no googleAppsScriptUrl is configured; ad reports are not sent";

    // `http` may be null (no network service): sends are then dropped like without an address.
    BugReportAdsToSheet(IHttpClient* http, std::string url);
    ~BugReportAdsToSheet();
    BugReportAdsToSheet(const BugReportAdsToSheet&) = delete;
    BugReportAdsToSheet& operator=(const BugReportAdsToSheet&) = delete;

    void Send(const AdPostData& data);
    const std::string& Url() const { return _url; }

private:
    IHttpClient* _http;
    std::string _url;
    bool _toldNoAddress = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
