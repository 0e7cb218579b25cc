// The analytics outbox on a real data folder and scripted HTTP: nothing is lost across restarts,
// failed sends are retried, and the collector never receives an event twice.
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/DataFolder.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

constexpr const char* Collector = "http://collector.test/analytics";

class OutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests running side by side do not
        // share a folder; whatever an earlier run left there is cleared first.
        _dir = (std::filesystem::temp_directory_path() /
                ("simmer-outbox-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        std::string error;
        folder = DataFolder::Open(_dir, error);
        ASSERT_TRUE(folder) << error;
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Opening another outbox on the same folder acts as a restart of the game. A failed send
    // pauses 2 s, and the pause doubles up to 8 s.
    std::unique_ptr<AnalyticsOutbox> Open(std::string url = Collector) {
        AnalyticsOutbox::Options o;
        o.collectorUrl = std::move(url);
        o.firstRetrySeconds = 2.0;
        o.maxRetrySeconds = 8.0;
        return std::make_unique<AnalyticsOutbox>(*folder, &http, clock, o);
    }
    // Runs the outbox for `seconds` of game time in 0.1 s frames.
    void Run(AnalyticsOutbox& outbox, double seconds) {
        // now is kept by the fixture and carries on across outboxes. Draining after each Update
        // delivers the HTTP answers, so the outbox can act on them in the next frame; 1.0 s is ten
        // such rounds.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            now += 0.1;
            outbox.Update(now);
            queue.Drain();
        }
    }
    static AnalyticsEvent Level(int n) {
        return {"firebase", "Complete_level_" + std::to_string(n), {{"Number", std::int64_t{n}}}};
    }

    MainThreadQueue queue;
    FakeHttpClient http{queue};
    FakeWallClock clock{FakeWallClock(DateTime::FromUnixSeconds(1'770'000'000))};
    std::unique_ptr<DataFolder> folder;
    double now = 0.0;
    // Sequence numbers the collector took (answered 2xx).
    std::multiset<std::int64_t> accepted;

    void CollectorAnswers(std::function<long(int call)> code) {
        // The call count lives in the handler and starts at 0 with each new route, so a script can
        // say which attempt fails. A code of 0 means no answer at all: an error text and no
        // status.
        http.Route("POST", Collector, [this, code, calls = 0](const HttpRequest& r) mutable {
            const long c = code(calls++);
            if (c == 0) {
                HttpResponse timeout;
                timeout.error = "Operation timed out after 10000 milliseconds";
                return timeout;
            }
            if (c >= 200 && c < 300) {
                // Only a 2xx answer counts as taken, so accepted can be compared with what the
                // outbox believes it delivered.
                accepted.insert(nlohmann::json::parse(r.body)["seq"].get<std::int64_t>());
            }
            return FakeHttpClient::Answer(c, "");
        });
    }

private:
    std::string _dir;
};

TEST_F(OutboxTest, EventsWrittenOfflineSurviveARestartAndAreDeliveredInOrderOnce) {
    http.SetNetworkAvailable(false);
    {
        auto outbox = Open();
        for (int n = 1; n <= 3; ++n) {
            outbox->Track(Level(n));
        }
        Run(*outbox, 3.0);
        EXPECT_EQ(outbox->PendingCount(), 3u);
    }
    // The file is the record: one line per event after the header.
    const auto text = folder->ReadFile(AnalyticsOutbox::FileName);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"event\":\"Complete_level_2\""), std::string::npos);

    http.SetNetworkAvailable(true);
    // Forgets the requests made so far, so that the count of three below covers the second run
    // only.
    http.ClearRequests();
    CollectorAnswers([](int) { return 200; });
    {
        auto outbox = Open();
        EXPECT_EQ(outbox->PendingCount(), 3u);
        Run(*outbox, 1.0);
        EXPECT_EQ(outbox->PendingCount(), 0u);
        EXPECT_EQ(outbox->DeliveredThrough(), 3);
    }
    ASSERT_EQ(http.Requests().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto body = nlohmann::json::parse(http.Requests()[static_cast<std::size_t>(i)].body);
        EXPECT_EQ(body["seq"], i + 1);
        EXPECT_EQ(body["event"], "Complete_level_" + std::to_string(i + 1));
        EXPECT_EQ(body["parameters"][0]["name"], "Number");
        EXPECT_EQ(http.Requests()[static_cast<std::size_t>(i)].contentType, "application/json");
    }
    // Delivered events are not sent again by a later run; new ones continue the numbering.
    auto outbox = Open();
    // This is the third run on the same file. The new event gets number 4 and is the only request
    // added, 3 + 1 = 4.
    outbox->Track(Level(4));
    Run(*outbox, 1.0);
    EXPECT_EQ(http.Requests().size(), 4u);
    EXPECT_EQ(accepted, (std::multiset<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(OutboxTest, ServerErrorsAndTimeoutsAreRetriedWithoutDuplicates) {
    // 500, timeout, 503, then the collector works.
    CollectorAnswers([](int call) { return call == 0 ? 500L : call == 1 ? 0L : call == 2 ? 503L : 200L; });
    auto outbox = Open();
    outbox->Track(Level(1));
    outbox->Track(Level(2));
    // Two events wait but only one request goes out: the second is held until the first has been
    // settled, which keeps the order.
    Run(*outbox, 0.2);
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(outbox->PendingCount(), 2u);
    // The pause doubles: 2 s, then 4 s, then 8 s before the fourth try.
    Run(*outbox, 1.5);
    EXPECT_EQ(http.Requests().size(), 1u) << "retried before its pause was over";
    // The pauses add up to 2 + 4 + 8 = 14 s, well inside this run. Event 1 takes four tries and
    // event 2 one, hence five requests.
    Run(*outbox, 20.0);
    EXPECT_EQ(outbox->PendingCount(), 0u);
    EXPECT_EQ(accepted, (std::multiset<std::int64_t>{1, 2}));
    EXPECT_EQ(http.Requests().size(), 5u);
}

TEST_F(OutboxTest, APermanentRefusalIsLoggedAndDoesNotBlockTheRest) {
    CollectorAnswers([](int call) { return call == 0 ? 400L : 200L; });
    ScopedLogCapture log;
    auto outbox = Open();
    outbox->Track(Level(1));
    outbox->Track(Level(2));
    Run(*outbox, 1.0);
    // The refused event leaves the queue although it was never taken; keeping it would hold event
    // 2 back.
    EXPECT_EQ(outbox->PendingCount(), 0u);
    EXPECT_EQ(accepted, (std::multiset<std::int64_t>{2}));
    EXPECT_TRUE(log.Contains(AnalyticsOutbox::RefusedMessage));
}

TEST_F(OutboxTest, UnreadableLinesAreSkippedAndWithoutACollectorOldLinesAreTrimmed) {
    // A header, a broken line and one event numbered 7. Only the event counts as a line, and its
    // number sets where new ones go on.
    ASSERT_TRUE(folder->WriteFileAtomic(AnalyticsOutbox::FileName,
                                        "{\"delivered\":0}\nnot json\n{\"seq\":7,\"event\":\"kept\"}\n"));
    ScopedLogCapture log;
    AnalyticsOutbox::Options o;
    o.keepLines = 3;
    AnalyticsOutbox outbox(*folder, &http, clock, o);
    EXPECT_TRUE(log.Contains(AnalyticsOutbox::UnreadableLineMessage));
    EXPECT_EQ(outbox.LineCount(), 1u);
    // These become 8 to 12. With a limit of three lines, 10, 11 and 12 stay and the stored 7 goes.
    // No collector address is set, so nothing is sent.
    for (int n = 1; n <= 5; ++n) {
        outbox.Track(Level(n));
    }
    EXPECT_EQ(outbox.LineCount(), 3u);
    // Brings the file up to date before it is read back directly.
    outbox.Flush();
    const auto text = folder->ReadFile(AnalyticsOutbox::FileName);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"seq\":12"), std::string::npos) << "numbering continues after the stored lines";
    EXPECT_EQ(http.Requests().size(), 0u);
}

// The data folder, counting the outbox's writes and noting whether any ran on the calling thread.
class WatchedFolder final : public IDataFolder {
public:
    explicit WatchedFolder(IDataFolder& inner) : _inner(inner) {}
    const std::string& Path() const override { return _inner.Path(); }
    std::string PathOf(std::string_view name) const override { return _inner.PathOf(name); }
    bool Exists(std::string_view name) const override { return _inner.Exists(name); }
    std::optional<std::string> ReadFile(std::string_view name) const override { return _inner.ReadFile(name); }
    bool WriteFileAtomic(std::string_view name, std::string_view bytes, std::string* error) override {
        Note();
        ++rewrites;
        return _inner.WriteFileAtomic(name, bytes, error);
    }
    bool AppendFile(std::string_view name, std::string_view bytes, std::string* error) override {
        Note();
        ++appends;
        return _inner.AppendFile(name, bytes, error);
    }
    bool Remove(std::string_view name) override { return _inner.Remove(name); }

    // Atomic because the outbox's writer changes them while the test thread reads.
    std::atomic<int> rewrites{0};
    std::atomic<int> appends{0};
    std::atomic<bool> onCallerThread{false};

private:
    void Note() {
        if (std::this_thread::get_id() == _caller) {
            onCallerThread = true;
        }
    }
    IDataFolder& _inner;
    // The thread that builds the folder, here the test's own, counts as the caller.
    std::thread::id _caller = std::this_thread::get_id();
};

TEST_F(OutboxTest, EventsAreAppendedOffTheCallingThreadAndTheFileIsRewrittenOnlyWhenMostlyStale) {
    WatchedFolder watched(*folder);
    CollectorAnswers([](int) { return 200; });
    {
        AnalyticsOutbox::Options o;
        o.collectorUrl = Collector;
        o.keepLines = 10;
        AnalyticsOutbox outbox(watched, &http, clock, o);
        for (int n = 1; n <= 200; ++n) {
            outbox.Track(Level(n));
        }
        // Settles the writes of all 200 events before the counts are read; otherwise a late
        // rewrite could go unseen.
        outbox.Flush();
        EXPECT_EQ(watched.rewrites, 0) << "a growing outbox is only appended to";
        EXPECT_GE(watched.appends, 1);
        // Delivering everything leaves most lines stale: the file is compacted now and then.
        Run(outbox, 25.0);
        // 25 s are 250 frames, enough for 200 events sent one after another.
        EXPECT_EQ(outbox.PendingCount(), 0u);
        outbox.Flush();
        EXPECT_GE(watched.rewrites, 1);
        EXPECT_LE(watched.rewrites, 2);
    }
    // Checked after the block, when the outbox is gone, so its last writes are covered as well.
    EXPECT_FALSE(watched.onCallerThread) << "the disk work belongs to the outbox's writer";
    const std::string text = folder->ReadFile(AnalyticsOutbox::FileName).value_or("");
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 2 * 11 + 256 + 1);
    // Reads the rewritten file with a fresh outbox: compaction must keep the delivered mark at
    // 200, or old events would be sent again.
    AnalyticsOutbox again(*folder, &http, clock, AnalyticsOutbox::Options{Collector});
    EXPECT_EQ(again.DeliveredThrough(), 200);
    EXPECT_EQ(again.PendingCount(), 0u);
}

TEST_F(OutboxTest, WhileTheCollectorIsAwayTheOldestEventsAreDroppedCountedAndStayDropped) {
    http.SetNetworkAvailable(false);
    AnalyticsOutbox::Options o;
    o.collectorUrl = Collector;
    // With room for five, the eight events below push out 1, 2 and 3 and leave 4 to 8.
    o.maxPending = 5;
    ScopedLogCapture log;
    {
        AnalyticsOutbox outbox(*folder, &http, clock, o);
        for (int n = 1; n <= 8; ++n) {
            outbox.Track(Level(n));
        }
        EXPECT_EQ(outbox.PendingCount(), 5u);
        EXPECT_EQ(outbox.DroppedCount(), 3);
        EXPECT_EQ(log.Count(AnalyticsOutbox::DroppingMessage), 1) << "said once, not at every event";
    }
    http.SetNetworkAvailable(true);
    CollectorAnswers([](int) { return 200; });
    AnalyticsOutbox outbox(*folder, &http, clock, o);
    EXPECT_EQ(outbox.PendingCount(), 5u) << "the dropped events do not come back after a restart";
    EXPECT_EQ(outbox.DroppedCount(), 3) << "nor are they counted twice";
    Run(outbox, 2.0);
    EXPECT_EQ(accepted, (std::multiset<std::int64_t>{4, 5, 6, 7, 8}));
    outbox.Track(Level(9));
    Run(outbox, 1.0);
    EXPECT_EQ(accepted.count(9), 1u) << "the numbering goes on past the dropped ones";
}

}  // namespace
}  // namespace simmer
