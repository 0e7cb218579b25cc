// The local services server end to end: the game's real HTTP client fetches the sheet from it and
// its POSTs land in the collector file.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MobileTools/Utilities/ConfigDownloader.h"
#include "MobileTools/Utilities/Keys.h"
#include "ServicesServer.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/remote/RemoteDocument.h"

namespace simmer::testing {
namespace {

TEST(LocalServicesTest, ServesTheSheetAndTimeAndCollectsPosts) {
    MobileToolsWorld world;
    std::ofstream(world.dir + "/config.csv") << "name,value\r\ninter_timer,90\r\nforce_inter,YES\r\n";
    ServicesServer server(world.dir);
    // Port 0 lets the system choose a free port, so the number can be read only after Start.
    ASSERT_TRUE(server.Start(0));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());

    // Held by pointer so that it can be destroyed before the server stops, ahead of the end of the
    // test.
    auto client = std::make_unique<CurlHttpClient>(world.mainThread);
    CurlHttpClient& http = *client;
    ConfigDownloader sheet(std::make_unique<RemoteDocument>(base + "/config.csv", http, world.mainThread));
    sheet.Start();
    // Empty until the answer arrives, which is what the waiting loop tests.
    std::optional<HttpResponse> time;
    std::optional<HttpResponse> posted;
    http.Get(base + "/time", [&](const HttpResponse& r) { time = r; });
    http.Post(base + "/report", R"({"AdUnitIdentifier":"u1"})", "application/json",
              [&](const HttpResponse& r) { posted = r; });
    // Waits for real network traffic, at most 500 × 5 ms or about 2.5 s of sleep, and leaves as
    // soon as all three answers are in. Drain runs the callbacks on this thread, so the two
    // optionals need no lock. If time runs out, the checks below fail.
    for (int i = 0; i < 500 && !(time && posted && sheet.Rows().size() == 2); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.mainThread.Drain();
    }
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 90.0f);
    EXPECT_TRUE(Keys::ForceInter());
    ASSERT_TRUE(time && time->Ok());
    const auto json = nlohmann::json::parse(time->body);
    EXPECT_TRUE(json.contains("Datetime") && json.contains("datetime"));
    ASSERT_TRUE(posted && posted->Ok());
    client.reset();  // closes its kept-alive connections first
    server.Stop();

    std::ifstream posts(world.dir + "/" + ServicesServer::PostsFile);
    std::string line;
    ASSERT_TRUE(std::getline(posts, line));
    // The collector writes one JSON record per line. The posted body is nested in it as an object,
    // not as quoted text, so its fields can be read directly.
    const auto record = nlohmann::json::parse(line);
    EXPECT_EQ(record["path"], "/report");
    EXPECT_EQ(record["body"]["AdUnitIdentifier"], "u1");
}

}  // namespace
}  // namespace simmer::testing
