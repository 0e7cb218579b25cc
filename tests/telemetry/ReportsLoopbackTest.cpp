// The ad report and the error report through the desktop HTTP client to a server on 127.0.0.1: the
// bodies it receives, and what the game logs for an answer, a refused request and a missing address.
#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <thread>

#include "MobileTools/SDK/Applovin/MaxFile.h"
#include "MobileTools/SDK/Firebase/BugReportAdsToSheet.h"
#include "MobileTools/SDK/Firebase/BugReportSheet.h"
#include "MobileTools/Utilities/Keys.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/net/CurlHttpClient.h"
#include "utilities/DateTime.h"
#include "utilities/Log.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {
namespace {

using namespace std::chrono_literals;

// Sends ad and error reports, mostly over real HTTP to a local server, and checks the request
// bodies and the log lines that follow. ReportServer answers on its own thread and stores each
// request under a mutex, while the client's results come back through the main-thread queue, which
// the test must drain with Pump or Drain. An error report starts from a plain Log::Error while a
// BugReportSheet exists; an ad report is sent by a direct call. One test uses the world's fake
// HTTP client instead, so that every failure can carry its own text.
struct Received {
    std::string contentType;
    std::string body;
};

class ReportServer {
public:
    explicit ReportServer(int status, std::string path = "/ads-report") : _path(path) {
        // The request is stored before the answer is set, so once a test sees the answer in the
        // log, Requests already holds the entry.
        _server.Post(path, [this, status](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_mutex);
                _received.push_back({req.get_header_value("Content-Type"), req.body});
            }
            res.status = status;
            res.set_content(status == 200 ? "row 7 added" : "sheet closed", "text/plain");
        });
        // Binding happens before the thread starts, so the port the system picked is known by the
        // time Url is called. The loop below then waits up to about a second for the server to
        // run.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 1000 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~ReportServer() { Stop(); }
    void Stop() {
        // A test may stop the server early and the destructor stops it again; joining a thread
        // twice would throw, so the second call does nothing.
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + _path; }
    std::vector<Received> Requests() {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    httplib::Server _server;
    std::string _path;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::vector<Received> _received;
};

AdInfoData LoggedAd() {
    AdInfoData info;
    info.AdUnitIdentifier = "sim-rewarded-1";
    info.AdFormat = "REWARDED";
    info.Placement = "SpinWheel";
    info.DspName = "Dsp Ünïcode";
    info.NetworkName = "Simmer Simulated Network";
    info.NetworkPlacement = "net-placement-3";
    info.CreativeIdentifier = "creative-42";
    info.Revenue = 0.0125;
    info.RevenuePrecision = "exact";
    return info;
}

// Drains the main-thread queue until `done` or about two seconds have passed.
template <class Done>
void Pump(MainThreadQueue& queue, Done done) {
    // Returns silently when the 400 rounds of 5 ms run out, so the caller's own checks have to
    // notice a missing result.
    for (int i = 0; i < 400 && !done(); ++i) {
        std::this_thread::sleep_for(5ms);
        queue.Drain();
    }
}

TEST(AdsReportLoopbackTest, TheServerReceivesTheAdAsOneJsonObjectAndTheAnswerIsLogged) {
    ScopedLogCapture log;
    ReportServer server(200);
    MainThreadQueue queue;
    auto http = std::make_unique<CurlHttpClient>(queue);
    BugReportAdsToSheet report(http.get(), server.Url());
    // The local time is one hour ahead of UTC, and the body must show the local 09:05:07, not
    // 08:05:07.
    const DateTime at = DateTime::FromCivil({2026, 3, 2, 9, 5, 7, 0}, DateTimeKind::Local, DateTime::TicksPerHour);
    report.Send(AdPostData::From(LoggedAd(), at));
    Pump(queue, [&] { return log.Contains("Data sent successfully: "); });

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].contentType, "application/json");
    // Compared as text, so the order of the keys counts, and so do the revenue as a quoted string
    // and the unescaped letters of the DspName.
    EXPECT_EQ(requests[0].body, R"({"date":"03/02/2026 09:05:07","adFormat":"REWARDED","placement":"SpinWheel",)"
                                R"("dspName":"Dsp Ünïcode","networkName":"Simmer Simulated Network",)"
                                R"("networkPlacement":"net-placement-3","creativeId":"creative-42","revenue":"0.0125",)"
                                R"("revPrecision":"exact"})");
    EXPECT_EQ(log.Count("Data sent successfully: \"row 7 added\""), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
    http.reset();
}

TEST(AdsReportLoopbackTest, AFailedSendLogsTheErrorOnceAndIsNotRetried) {
    struct Case {
        const char* what;
        int status;  // 0: nobody listens any more
        const char* expected;
    };
    // The 500 comes from a server that answered, so its message is known in full. The wording of a
    // transfer error is left open, so only its start is compared.
    for (const Case& c : {Case{"refused by the sheet", 500, "Error sending data: HTTP 500"},
                          Case{"nobody listening", 0, "Error sending data: "}}) {
        SCOPED_TRACE(c.what);
        ScopedLogCapture log;
        ReportServer server(c.status == 0 ? 200 : c.status);
        // Taken while the server still runs; after Stop the same address leads to a closed port.
        const std::string url = server.Url();
        if (c.status == 0) {
            server.Stop();
        }
        MainThreadQueue queue;
        auto http = std::make_unique<CurlHttpClient>(queue);
        BugReportAdsToSheet report(http.get(), url);
        report.Send(AdPostData::From(LoggedAd(), DateTime{}));
        Pump(queue, [&] { return log.Contains("Error sending data: "); });
        // Pump returns at the first error line, so this extra wait gives a second attempt time to
        // show up in the counts below.
        std::this_thread::sleep_for(50ms);
        queue.Drain();
        EXPECT_EQ(log.Count(c.expected), 1);
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
        EXPECT_FALSE(log.Contains("Data sent successfully"));
        EXPECT_EQ(server.Requests().size(), c.status == 0 ? 0u : 1u);
        http.reset();
    }
}

TEST(AdsReportLoopbackTest, WithoutAnAddressNothingIsSentAndOneLineSaysWhy) {
    ScopedLogCapture log;
    MainThreadQueue queue;
    auto http = std::make_unique<CurlHttpClient>(queue);
    BugReportAdsToSheet report(http.get(), "");
    for (int i = 0; i < 3; ++i) {
        report.Send(AdPostData::From(LoggedAd(), DateTime{}));
    }
    std::this_thread::sleep_for(20ms);
    queue.Drain();
    EXPECT_EQ(log.Count(BugReportAdsToSheet::NoAddressMessage), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
    // A single entry at any level also shows that the two later sends were silent.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(BugReportLoopbackTest, EachNewErrorIsPostedOnceWithItsDeviceAndVersion) {
    ScopedLogCapture log;
    testing::MobileToolsWorld world;
    Keys::SetAutoSendReport(true);
    ReportServer server(200, "/bug-report");
    auto http = std::make_unique<CurlHttpClient>(world.mainThread);
    {
        // The sheet's scope ends before http.reset() destroys the client it was given. Of the
        // three lines logged inside it, the repeat and the warning must cause no request.
        BugReportSheet sheet(*http, world.clock, world.mainThread, server.Url(), "1.4", "Desktop");
        Log::Error("[Save Controller]: the save file is unreadable");
        Log::Error("[Save Controller]: the save file is unreadable");
        Log::Warning("only a warning");
        Pump(world.mainThread, [&] { return !server.Requests().empty(); });
        std::this_thread::sleep_for(50ms);
        world.mainThread.Drain();
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u) << "one send per distinct text, errors only";
    EXPECT_EQ(requests[0].contentType, "application/json");
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["date"], "03/02/2026 10:00:00");
    EXPECT_EQ(body["version"], "1.4");
    EXPECT_EQ(body["message"], "[Save Controller]: the save file is unreadable");
    EXPECT_EQ(body["device"], "Desktop");
    EXPECT_TRUE(body.contains("stacktrace"));
    http.reset();
}

TEST(BugReportLoopbackTest, AFailedReportIsLoggedButNeverReportedItself) {
    ScopedLogCapture log;
    testing::MobileToolsWorld world;
    Keys::SetAutoSendReport(true);
    // Every failure carries a different transfer error, as real ones do.
    world.http.Route("POST", "http://reports.test/bug", [calls = 0](const HttpRequest&) mutable {
        HttpResponse r;
        // With one fixed text, the rule of one send per distinct text could hide a failure that
        // reports itself; 1000, then 1001, rules that out.
        r.error = "Connection timed out after " + std::to_string(1000 + calls++) + " milliseconds";
        return r;
    });
    BugReportSheet sheet(world.http, world.clock, world.mainThread, "http://reports.test/bug", "1.4", "Desktop");
    Log::Error("first real error");
    Log::Error("second real error");
    world.Run(1.0);
    // Two errors make two requests; a failure line that was itself reported would add a third.
    EXPECT_EQ(world.http.CountRequests("http://reports.test/bug"), 2);
    EXPECT_EQ(log.Count(BugReportSheet::SendFailedMessage), 2) << "each failure is still logged";
}

TEST(BugReportLoopbackTest, NothingIsSentWhenSwitchedOffAndOneLineSaysWhenNoAddressIsSet) {
    ScopedLogCapture log;
    testing::MobileToolsWorld world;
    ReportServer server(200, "/bug-report");
    auto http = std::make_unique<CurlHttpClient>(world.mainThread);
    {
        // The sheet gets the address of a running server here, so the switch is what has to hold
        // the report back.
        Keys::SetAutoSendReport(false);
        BugReportSheet off(*http, world.clock, world.mainThread, server.Url(), "1.4", "Desktop");
        Log::Error("first error");
        world.mainThread.Drain();
    }
    {
        Keys::SetAutoSendReport(true);
        BugReportSheet unaddressed(*http, world.clock, world.mainThread, "", "1.4", "Desktop");
        // The two texts differ, so it is not the duplicate rule that keeps the address message to
        // one line.
        Log::Error("second error");
        Log::Error("third error");
        world.mainThread.Drain();
    }
    std::this_thread::sleep_for(50ms);
    world.mainThread.Drain();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(log.Count(BugReportSheet::NoAddressMessage), 1);
    http.reset();
}

}  // namespace
}  // namespace simmer
