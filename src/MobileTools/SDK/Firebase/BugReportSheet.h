#pragma once
// Error reports: every logged error, once per distinct text per run, is sent as one JSON object
// (date, version, message, device, stacktrace) by POST to the report address while
// "auto_send_report" is on. Log lines may come from worker threads, so the send is queued for the
// main thread. A failed send only logs.
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "utilities/Log.h"

namespace simmer {

class IHttpClient;
class IWallClock;
class MainThreadQueue;

class BugReportSheet {
public:
    static constexpr const char* SendFailedMessage = "[Bug Report]: could not send the report: ";
    static constexpr const char* NoAddressMessage =
        "[Bug Report]: no reportSheetUrl is configured; error reports are not sent";

    BugReportSheet(IHttpClient& http, const IWallClock& clock, MainThreadQueue& mainThread, std::string sheetUrl,
                   std::string version, std::string device);
    ~BugReportSheet();
    BugReportSheet(const BugReportSheet&) = delete;
    BugReportSheet& operator=(const BugReportSheet&) = delete;

    // Called on the main thread for each new error text.
    void Report(const std::string& message);

private:
    class Sink;
    IHttpClient& _http;
    const IWallClock& _clock;
    std::string _url;
    std::string _version;
    std::string _device;
    bool _toldNoAddress = false;
    std::shared_ptr<Sink> _sink;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
