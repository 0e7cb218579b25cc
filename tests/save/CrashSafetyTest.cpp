// Kills a writing child process at random moments and checks that the file it leaves is always a
// whole store: the one before the write in flight or the one after it, never a torn mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/RecordJson.h"
#include "save/SaveController.h"
#include "save/SaveFile.h"
#include "save/SimpleLongSave.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

struct PayloadSave : ISaveObject {
    std::string text;
};
SIMMER_RECORD(PayloadSave, text)

constexpr const char* CounterName = "Free Cash Timer";
constexpr const char* PayloadName = "payload";
constexpr const char* UntouchedName = "TUTORIAL:FirstLevel";
constexpr const char* UntouchedJson = R"({"isActive":false,"isFinished":true,"progress":3})";

// Several pages, so an in-place write could be cut between them; different for every counter
// value, so a file mixing two snapshots cannot pass.
std::string PayloadFor(std::int64_t n) {
    const std::string unit = "#" + std::to_string(n);
    std::string text;
    while (text.size() < 8 * 1024) {
        text += unit;
    }
    return text;
}

struct Report {
    char tag;  // 'S' before a write is handed over, 'D' once it is on disk
    std::int64_t value;
};

[[noreturn]] void RunWriter(int reportFd) {
    Log::SetMinLevel(LogLevel::Error);
    SaveController::Initialise(false);
    auto* counter = SaveController::GetSaveObject<SimpleLongSave>(CounterName);
    auto* payload = SaveController::GetSaveObject<PayloadSave>(PayloadName);
    if (counter == nullptr || payload == nullptr) {
        ::_exit(3);
    }
    for (;;) {
        const std::int64_t next = counter->value + 1;
        counter->value = next;
        payload->text = PayloadFor(next);
        const Report started{'S', next};
        if (::write(reportFd, &started, sizeof started) != sizeof started) {
            ::_exit(4);
        }
        SaveController::Save(false);
        SaveController::WaitForPendingWrites();
        const Report done{'D', next};
        if (::write(reportFd, &done, sizeof done) != sizeof done) {
            ::_exit(4);
        }
    }
}

std::int64_t StoredValue(const GlobalSave& save, std::string_view name, std::string* json = nullptr) {
    for (const auto& record : save.saveObjects) {
        if (record.hash == SaveNameHash(name)) {
            if (json != nullptr) {
                *json = record.json;
            }
            SimpleLongSave value;
            return FromJsonText(record.json, value) ? value.value : -1;
        }
    }
    return -1;
}

TEST(SaveCrashSafety, FileSurvivesSigkillAtRandomMomentsAsTheOldOrTheNewSnapshot) {
    SaveWorld world;
    {
        GlobalSave seed;
        seed.saveObjects.push_back({SaveNameHash(UntouchedName), UntouchedJson});
        seed.saveObjects.push_back({SaveNameHash(CounterName), R"({"value":0})"});
        PayloadSave payload;
        payload.text = PayloadFor(0);
        seed.saveObjects.push_back({SaveNameHash(PayloadName), ToJsonText(payload)});
        WriteBytes(world.SaveFilePath(), SaveFile::Encode(seed));
    }

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    constexpr int kills = 220;
    std::int64_t known = 0;
    int midWrite = 0;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(fds[1]);
        }
        ::close(fds[1]);
        std::int64_t started = known;
        std::int64_t done = known;
        Report report{};
        // The clock starts once the writer is in its loop, so every kill lands among the writes
        // (a write to disk takes milliseconds, far longer than start-up).
        const bool running = ::read(fds[0], &report, sizeof report) == sizeof report;
        if (running) {
            started = report.value;
            ::usleep(static_cast<useconds_t>(delayMicros(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself in round " << round << " (status " << status << ")";
        while (::read(fds[0], &report, sizeof report) == sizeof report) {
            (report.tag == 'S' ? started : done) = report.value;
        }
        ::close(fds[0]);

        GlobalSave stored;
        std::string error;
        ASSERT_TRUE(SaveFile::Decode(ReadBytes(world.SaveFilePath()), stored, error))
            << "round " << round << ": " << error;
        const std::int64_t value = StoredValue(stored, CounterName);
        ASSERT_TRUE(value == done || value == started)
            << "round " << round << ": stored " << value << ", last written " << done << ", in flight " << started;
        std::string payloadJson;
        StoredValue(stored, PayloadName, &payloadJson);
        PayloadSave payload;
        ASSERT_TRUE(FromJsonText(payloadJson, payload));
        ASSERT_EQ(payload.text, PayloadFor(value)) << "round " << round;
        std::string untouched;
        StoredValue(stored, UntouchedName, &untouched);
        ASSERT_EQ(untouched, UntouchedJson) << "round " << round;

        midWrite += started != done ? 1 : 0;
        known = value;
    }
    // The kills must have interrupted real work for the test to mean anything.
    EXPECT_GT(known, 0);
    EXPECT_GT(midWrite, 0);
    RecordProperty("writes", static_cast<int>(known));
    RecordProperty("killedMidWrite", midWrite);
    int strayFiles = -1;
    for (const auto& entry : std::filesystem::directory_iterator(world.dir.Path())) {
        (void)entry;
        ++strayFiles;
    }
    RecordProperty("strayTemporaryFiles", strayFiles);
}

}  // namespace
}  // namespace simmer::testing
