// The main thread's cost of one analytics event while the collector is away and the outbox holds
// many pending events (written earlier, loaded at start): the line is made and queued; the file is
// appended to, and now and then compacted, by the outbox's writer thread.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/DataFolder.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

void BM_TrackWithPendingOutbox(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "simmer-bench-outbox-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::string error;
    auto folder = DataFolder::Open(dir, error);
    FakeWallClock clock(DateTime::FromUnixSeconds(1'770'000'000));
    const auto pending = static_cast<std::int64_t>(state.range(0));
    std::string text = "{\"delivered\":0}\n";
    for (std::int64_t seq = 1; seq <= pending; ++seq) {
        text += AnalyticsOutbox::ToJson({"firebase", "Complete_level_7", {{"Number", std::int64_t{7}}}}, seq,
                                        "2026-02-02T02:40:00Z")
                    .dump();
        text += '\n';
    }
    folder->WriteFileAtomic(AnalyticsOutbox::FileName, text);
    {
        AnalyticsOutbox::Options options;
        options.collectorUrl = "http://collector.invalid/analytics";
        AnalyticsOutbox outbox(*folder, nullptr, clock, options);
        const AnalyticsEvent event{"adjust", "lv0007", {{"level", std::int64_t{7}}, {"revenue", 0.0125}}};
        for (auto _ : state) {
            outbox.Track(event);
        }
        state.counters["pending"] = static_cast<double>(outbox.PendingCount());
        state.counters["dropped"] = static_cast<double>(outbox.DroppedCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TrackWithPendingOutbox)->Arg(100)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace simmer

BENCHMARK_MAIN();
