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

// Runs the real curl client against a local server over loopback, so transfers happen on worker
// threads and answers reach the test only when it drains the main-thread queue. The first test
// follows a sheet, a time request and a POST through to Keys and the collector file. The second
// slows the server to get late, cut-off and held-open answers, then checks that shutting down does
// not wait for them. In both the client is destroyed before the server stops.
TEST(LocalServicesTest, ServesTheSheetAndTimeAndCollectsPosts) {
    MobileToolsWorld world;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server is asked for it.
    std::ofstream(world.dir + "/config.csv") << "name,value\r\ninter_timer,90\r\nforce_inter,YES\r\n";
    ServicesServer server(world.dir);
    // Port 0 lets the system pick a free port, which Port() then reports, so no fixed port has to
    // be free on the machine.
    ASSERT_TRUE(server.Start(0));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());

    auto client = std::make_unique<CurlHttpClient>(world.mainThread);
    // Valid only until client.reset() below. The sheet's document uses the same client, so nothing
    // may be fetched after that point.
    CurlHttpClient& http = *client;
    ConfigDownloader sheet(std::make_unique<RemoteDocument>(base + "/config.csv", http, world.mainThread));
    sheet.Start();
    std::optional<HttpResponse> time;
    std::optional<HttpResponse> posted;
    http.Get(base + "/time", [&](const HttpResponse& r) { time = r; });
    http.Post(base + "/report", R"({"AdUnitIdentifier":"u1"})", "application/json",
              [&](const HttpResponse& r) { posted = r; });
    // Leaves as soon as all three results are in, or after 500 turns of 5 ms, about 2.5 s, so a
    // lost answer fails the test instead of hanging it.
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
    // The POST is one JSON object on a line of its own, with the sent body nested as JSON rather
    // than as a quoted string.
    const auto record = nlohmann::json::parse(line);
    EXPECT_EQ(record["path"], "/report");
    EXPECT_EQ(record["body"]["AdUnitIdentifier"], "u1");
}

TEST(LocalServicesTest, ASlowServerAnswersLateCutsOffAndHoldsOpenAndNeverHoldsUpAQuit) {
    MobileToolsWorld world;
    std::ofstream(world.dir + "/config.csv") << "name,value\r\ninter_timer,90\r\n";
    ServicesServer server(world.dir);
    server.SetSlow(0.4);
    ASSERT_TRUE(server.Start(0));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/config.csv";

    CurlHttpClient::Options options;
    // One worker for each request, so none waits behind a slow one and the server meets them in
    // the order they are sent.
    options.workerCount = 3;
    auto client = std::make_unique<CurlHttpClient>(world.mainThread, options);
    std::vector<std::optional<HttpResponse>> answers(3);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = 1.0;  // under the 1.6 s the third answer is held open
        // The index is captured by value because it changes with the loop. The vector has its full
        // size beforehand, so the slots stay where they are.
        client->Send(request, [&answers, i](const HttpResponse& r) { answers[i] = r; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server takes them in turn
    }
    for (int i = 0; i < 600 && !(answers[0] && answers[1] && answers[2]); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.mainThread.Drain();
    }
    ASSERT_TRUE(answers[0] && answers[1] && answers[2]);
    EXPECT_TRUE(answers[0]->Ok()) << answers[0]->error;
    EXPECT_EQ(answers[0]->body, "name,value\r\ninter_timer,90\r\n");
    EXPECT_FALSE(answers[1]->Ok()) << "a body cut off half way is no answer";
    EXPECT_FALSE(answers[1]->error.empty());
    EXPECT_FALSE(answers[2]->Ok()) << "held open past the request's time";

    // Requests held for seconds when the game quits: the client does not wait them out, nor does
    // the server.
    server.SetSlow(3.0);
    HttpRequest held;
    held.url = url;
    bool called = false;
    client->Send(held, [&called](const HttpResponse&) { called = true; });  // the late one
    client->Send(held, [&called](const HttpResponse&) { called = true; });  // cut off
    client->Send(held, [&called](const HttpResponse&) { called = true; });  // held open
    // Gives the workers time to get their transfers going, so that quitting interrupts running
    // requests.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto quit = std::chrono::steady_clock::now();
    client.reset();
    server.Stop();
    // A callback left in the queue would run here and set the flag.
    world.mainThread.Drain();
    EXPECT_FALSE(called) << "no answer after the client is gone";
    // Waiting out even one 3 s delay would take about 2.8 s from here, since 0.2 s has already
    // passed, so 2.5 s tells the two apart.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - quit).count(), 2.5);
    EXPECT_GE(std::chrono::duration<double>(quit - start).count(), 0.4);
}

}  // namespace
}  // namespace simmer::testing
