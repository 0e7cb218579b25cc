// The web time source against the local services server, through the game's real HTTP client:
// the season's and the booster's members are read as universal time, and an address the server
// does not answer falls back to the device clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "GameModules/BattlePass/WorldTimeSource.h"
#include "ServicesServer.h"
#include "liveops/LiveOpsWorld.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"

namespace simmer {
namespace {

TEST(WorldTimeSourceTest, ReadsTheLocalServersTimeAndFallsBackToTheDeviceClock) {
    test::LiveOpsWorld world;  // its device clock stands at 2026-03-02, far from the real time
    const std::string dir = ::testing::TempDir();
    ServicesServer server(dir);
    ASSERT_TRUE(server.Start(0));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    auto http = std::make_unique<CurlHttpClient>(world.mainThread);
    world.services.http = http.get();

    const auto ask = [&](WorldTimeSource& source) {
        std::optional<DateTime> answer;
        source.Request([&answer](const DateTime& now) { answer = now; });
        for (int i = 0; i < 1000 && !answer; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world.mainThread.Drain();
        }
        return answer;
    };
    const double realNow = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();

    for (const char* member : {"Datetime", "datetime"}) {
        WorldTimeSource source(base + "/time", member);
        const std::optional<DateTime> now = ask(source);
        ASSERT_TRUE(now.has_value()) << member;
        EXPECT_TRUE(source.LastFromWeb()) << member;
        EXPECT_NEAR(now->ToUnixSeconds(), realNow, 60.0) << member;
    }

    WorldTimeSource missing(base + "/no-such-time", "Datetime");
    const std::optional<DateTime> fallback = ask(missing);
    ASSERT_TRUE(fallback.has_value());
    EXPECT_FALSE(missing.LastFromWeb());
    EXPECT_EQ(fallback->UtcTicks(), world.clock.UtcNow().UtcTicks());

    world.services.http = nullptr;
    http.reset();  // closes its kept-alive connections first
    server.Stop();
}

// A time past the years the game keeps is refused as a failed fetch would be: the device clock
// stands in, so no season end is reckoned past the calendar and stored.
TEST(WorldTimeSourceTest, AnAnswerPastTheCalendarIsRefusedAndTheDeviceClockStandsIn) {
    test::LiveOpsWorld world;
    FakeHttpClient http(world.mainThread);
    world.services.http = &http;
    for (const char* body : {R"({"Datetime":"9999-12-31T23:00:00Z"})", R"({"Datetime":"0001-01-01T00:00:00Z"})"}) {
        http.ClearRoutes();
        http.Route("GET", "http://time.test/now", HttpResponse{200, body, ""});
        WorldTimeSource source("http://time.test/now", "Datetime");
        std::optional<DateTime> answer;
        source.Request([&answer](const DateTime& now) { answer = now; });
        world.mainThread.Drain();
        ASSERT_TRUE(answer.has_value()) << body;
        EXPECT_FALSE(source.LastFromWeb()) << body;
        EXPECT_EQ(answer->UtcTicks(), world.clock.UtcNow().UtcTicks()) << body;
    }
    world.services.http = nullptr;
}

}  // namespace
}  // namespace simmer
