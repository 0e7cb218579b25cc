/*
 * Checks a log sink that writes to a file: the form of its lines, when they reach the disk,
 * rotation at a size limit, and appending to the log of an earlier run. One test goes through the
 * global Log and the others call the sink directly; the files are then read back to judge the
 * result.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "TempDir.h"
#include "platform/storage/LogFileSink.h"

namespace simmer {
namespace {

using test::TempDir;

// A newline at the end adds no empty entry, so the size of the result equals the number of log
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LogFileSink, LinesCarryTimeAndLevelAndErrorsAreFlushedAtOnce) {
    TempDir dir;
    std::string error;
    auto sink = LogFileSink::Open(dir / LogFileSink::FileName, error);
    ASSERT_NE(sink, nullptr) << error;
    {
        ScopedLogCapture quiet;  // keeps the lines off standard error
        Log::AddSink(sink);
        Log::Info("[Loading]: started");
        Log::Error("[Save Controller]: broken");
        // Log is global, so a sink left in it would go on receiving lines from later tests.
        Log::RemoveSink(sink);
    }
    // No explicit flush: the error line pushes everything before it out.
    const auto lines = Lines(TempDir::ReadFile(sink->FilePath()));
    ASSERT_EQ(lines.size(), 2u);
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(info|error)\] .*$)");
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
    EXPECT_NE(lines[0].find("[info] [Loading]: started"), std::string::npos);
    EXPECT_NE(lines[1].find("[error] [Save Controller]: broken"), std::string::npos);
}

TEST(LogFileSink, RotatesPastTheByteLimitKeepingOneOlderFile) {
    TempDir dir;
    std::string error;
    constexpr std::size_t kLimit = 300;
    auto sink = LogFileSink::Open(dir / "simmer.log", error, kLimit);
    ASSERT_NE(sink, nullptr) << error;
    for (int i = 0; i < 40; ++i) {
        sink->Write(LogLevel::Info, "line " + std::to_string(i));
    }
    sink->Flush();

    EXPECT_EQ(dir.List(), (std::vector<std::string>{"simmer.log", "simmer.log.1"}));
    const std::string current = TempDir::ReadFile(dir / "simmer.log");
    const std::string older = TempDir::ReadFile(dir / "simmer.log.1");
    EXPECT_LE(current.size(), kLimit);
    EXPECT_LE(older.size(), kLimit);
    EXPECT_NE(current.find("line 39"), std::string::npos);
    // The older file ends where the current one begins.
    const auto olderLines = Lines(older);
    const auto currentLines = Lines(current);
    // The number after the last space identifies a line. Consecutive numbers across the two files
    // show that rotation neither lost a line nor wrote one twice.
    const int lastOld = std::stoi(olderLines.back().substr(olderLines.back().rfind(' ') + 1));
    const int firstNew = std::stoi(currentLines.front().substr(currentLines.front().rfind(' ') + 1));
    EXPECT_EQ(firstNew, lastOld + 1);
    EXPECT_EQ(older.find("line 0\n"), std::string::npos);  // the oldest lines are gone
}

TEST(LogFileSink, AppendsToAnExistingLogAndFailsCleanlyWhereNoFileCanBe) {
    TempDir dir;
    TempDir::WriteFile(dir / "simmer.log", "earlier run\n");
    std::string error;
    {
        auto sink = LogFileSink::Open(dir / "simmer.log", error);
        ASSERT_NE(sink, nullptr);
        // Leaving this block destroys the sink, which must bring the line to disk without a call
        // to Flush, since the file is read right after.
        sink->Write(LogLevel::Warning, "again");
    }
    const auto lines = Lines(TempDir::ReadFile(dir / "simmer.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_NE(lines[1].find("[warning] again"), std::string::npos);

    EXPECT_EQ(LogFileSink::Open("/dev/null/x/simmer.log", error), nullptr);
    EXPECT_NE(error.find("/dev/null/x/simmer.log"), std::string::npos);
}

}  // namespace
}  // namespace simmer
