/*
 * Checks a fake HTTP client that answers from routes set up by the test and hands its answers over
 * through a main-thread queue. The fixture keeps one queue and one client bound to it, and its
 * helpers send a request, check that nothing came back yet, drain the queue and return the answer.
 * On top of that the tests cover which route wins, what gets recorded, a network switched off and
 * a client destroyed before the drain.
 */
#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"

namespace simmer {
namespace {

class FakeHttpClientTest : public ::testing::Test {
protected:
    // Sends and returns the answer after one drain; fails when it came before the drain.
    HttpResponse SendAndDrain(HttpRequest request) {
        bool done = false;
        HttpResponse out;
        // The callback writes to this function's locals by reference, so it has to run in the
        // drain below, before they go out of scope.
        http.Send(std::move(request), [&](const HttpResponse& r) {
            done = true;
            out = r;
        });
        EXPECT_FALSE(done) << "answered inside Send";
        queue.Drain();
        EXPECT_TRUE(done) << "not answered on the next drain";
        return out;
    }
    HttpResponse Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return SendAndDrain(std::move(r));
    }

    // Must stay above the client, which is constructed from it: members are built in declaration
    // order and destroyed in reverse.
    MainThreadQueue queue;
    FakeHttpClient http{queue};
};

TEST_F(FakeHttpClientTest, RoutesPreferExactThenLongestPrefixThenNamedMethod) {
    http.RoutePrefix(FakeHttpClient::AnyMethod, "https://time.example/", FakeHttpClient::Answer(200, "any prefix"));
    http.RoutePrefix("GET", "https://time.example/", FakeHttpClient::Answer(200, "get prefix"));
    http.RoutePrefix("GET", "https://time.example/api/", FakeHttpClient::Answer(200, "longer prefix"));
    http.Route("GET", "https://time.example/api/now", FakeHttpClient::Answer(200, "exact"));

    EXPECT_EQ(Get("https://time.example/api/now").body, "exact");
    // The query makes the address differ from the exact route, leaving three matching prefixes, of
    // which the longest wins.
    EXPECT_EQ(Get("https://time.example/api/now?x=1").body, "longer prefix");
    EXPECT_EQ(Get("https://time.example/other").body, "get prefix");

    HttpRequest post;
    post.method = "POST";
    post.url = "https://time.example/api/now";
    // The exact route and the two longer or equal prefixes are for GET, so a POST falls through to
    // the any-method prefix.
    EXPECT_EQ(SendAndDrain(post).body, "any prefix");

    // A later route for the same address replaces the earlier one.
    http.Route("GET", "https://time.example/api/now", FakeHttpClient::Answer(503, "down"));
    const HttpResponse replaced = Get("https://time.example/api/now");
    EXPECT_EQ(replaced.code, 503);
    EXPECT_EQ(replaced.body, "down");
}

TEST_F(FakeHttpClientTest, HandlersSeeTheRequestAndEveryRequestIsRecorded) {
    http.Route("POST", "https://collect.example/events", [](const HttpRequest& r) {
        return FakeHttpClient::Answer(200, "echo " + r.body + " as " + r.contentType);
    });
    bool done = false;
    HttpResponse answer;
    http.Post("https://collect.example/events", "{}", "application/json", [&](const HttpResponse& r) {
        done = true;
        answer = r;
    });
    EXPECT_FALSE(done);
    queue.Drain();
    EXPECT_EQ(answer.body, "echo {} as application/json");

    const HttpResponse unrouted = Get("https://nowhere.example/");
    EXPECT_EQ(unrouted.code, 0);
    EXPECT_NE(unrouted.error.find("https://nowhere.example/"), std::string::npos);

    // The POST and the unrouted GET are both recorded, in the order sent. CountRequests matches by
    // prefix, so the host alone finds the one request to /events.
    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[0].method, "POST");
    EXPECT_EQ(http.Requests()[0].body, "{}");
    EXPECT_EQ(http.CountRequests("https://collect.example/"), 1);
}

TEST_F(FakeHttpClientTest, WithoutNetworkEveryRequestFailsButIsRecorded) {
    http.Route("GET", "https://a.example/", FakeHttpClient::Answer(200, "up"));
    http.SetNetworkAvailable(false);
    const HttpResponse off = Get("https://a.example/");
    EXPECT_EQ(off.code, 0);
    EXPECT_FALSE(off.error.empty());
    EXPECT_FALSE(off.Ok());
    http.SetNetworkAvailable(true);
    EXPECT_TRUE(Get("https://a.example/").Ok());
    // Counts the failed request as well as the one that got through.
    EXPECT_EQ(http.CountRequests("https://a.example/"), 2);
}

TEST_F(FakeHttpClientTest, AnswersOfADestroyedClientAreDropped) {
    bool called = false;
    {
        FakeHttpClient shortLived(queue);
        // The client dies at the end of this block, with its answer still waiting in the queue
        // that outlives it.
        shortLived.Get("https://a.example/", [&](const HttpResponse&) { called = true; });
    }
    queue.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace simmer
