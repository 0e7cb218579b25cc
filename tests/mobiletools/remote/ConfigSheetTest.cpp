// The CSV configuration sheet: parsing untrusted text and applying it.
#include <gtest/gtest.h>

#include "MobileTools/Utilities/ConfigDownloader.h"
#include "MobileTools/Utilities/Keys.h"
#include "mobiletools/support/MobileToolsWorld.h"
#include "platform/services/remote/RemoteDocument.h"
#include "utilities/Log.h"

namespace simmer::testing {
namespace {

// Feeds CSV text through download, parsing and applying, then reads the outcome back through Keys.
// Some cases go the whole way over scripted HTTP, others hand text straight to Parse and Apply,
// and one reads the sheet from disk. The rule behind them is that a bad download, row or value
// leaves the affected key at what it held before.
constexpr const char* Sheet = "http://cfg.test/sheet.csv";

class ConfigSheetTest : public ::testing::Test {
protected:
    // Downloads `body` (or the scripted failure) and applies it.
    void Download(HttpResponse response) {
        // The route is set before Start so that the answer is in place when the request goes out.
        // The 0.2 s run then delivers it, so Keys can be read as soon as this returns.
        world.http.Route("GET", Sheet, std::move(response));
        downloader =
            std::make_unique<ConfigDownloader>(std::make_unique<RemoteDocument>(Sheet, world.http, world.mainThread));
        downloader->Start();
        world.Run(0.2);
    }
    MobileToolsWorld world;
    std::unique_ptr<ConfigDownloader> downloader;
};

TEST_F(ConfigSheetTest, CarriageReturnsAreTrimmedAndYesIgnoresCase) {
    ScopedLogCapture log;
    // Each quirk has its own row: a carriage return before the line end, capitals in YES, spaces
    // around 60. The header is not counted, which gives 5 rows.
    Download(
        FakeHttpClient::Answer(200,
                               "name,value\r\ninter_timer,95\r\nforce_inter,YES\r\nforce_inter_every_N_levels,3\r\n"
                               "inter_timer_insent, 60 \r\nauto_send_report,yes\r\n"));
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 95.0f);
    EXPECT_TRUE(Keys::ForceInter());
    EXPECT_EQ(Keys::InterEveryLevel(), 3);
    EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 60.0f);
    EXPECT_TRUE(Keys::AutoSendReport());
    EXPECT_TRUE(log.Contains("CSV Data Loaded: 5 rows."));
}

TEST_F(ConfigSheetTest, AFailedDownloadIsAnErrorButNoAddressAtAllIsOneQuietLine) {
    {
        // The inner block ends this capture before the next one starts, so the error of the failed
        // download stays out of the search for errors below.
        ScopedLogCapture log;
        Download(FakeHttpClient::Answer(503, "busy"));
        EXPECT_EQ(log.Count(ConfigDownloader::DownloadFailedPrefix), 1);
    }
    ScopedLogCapture log;
    downloader = std::make_unique<ConfigDownloader>(std::make_unique<RemoteDocument>("", world.http, world.mainThread));
    downloader->Start();
    world.Run(0.2);
    EXPECT_EQ(log.Count(ConfigDownloader::UnconfiguredMessage), 1);
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.line;
    }
    EXPECT_TRUE(Keys::ForceInter()) << "the start values stay";
}

TEST_F(ConfigSheetTest, BadRowsAreSkippedAndBadValuesLeaveTheirKey) {
    // The first line is taken as the header whatever it holds, so inter_timer,1 is dropped. The
    // values left are abc, 2.5, no and 44; the third field of the force_inter row is ignored.
    const auto rows = ConfigDownloader::Parse(
        "inter_timer,1\n\n   "
        "\nshort\n,novalue\nnoname,\ninter_timer,abc\nforce_inter_every_N_levels,2.5\nforce_inter,no,extra\n"
        "inter_timer,44\n");
    ASSERT_EQ(rows.size(), 4u) << "the header, blank lines, short rows and empty fields are dropped";
    EXPECT_EQ(rows[0].name, "inter_timer");
    EXPECT_EQ(rows[0].value, "abc");
    EXPECT_EQ(rows[2].value, "no");

    Keys::SetInterTimer(180.0f);
    Keys::SetForceInterEveryXLevels(2);
    // The first row of a name decides even when its value is unusable: Apply does not go on to the
    // later 44.
    ConfigDownloader::Apply(rows);
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 180.0f) << "the first inter_timer row counts and it does not parse";
    EXPECT_EQ(Keys::InterEveryLevel(), 2);
    EXPECT_FALSE(Keys::ForceInter());
}

TEST_F(ConfigSheetTest, NumbersOutsideWhatTheInterstitialsCanUseKeepThePreviousValue) {
    struct Case {
        const char* row;
        const char* key;
    };
    // The rows cover both sides of each range. 1e39 and 1e300 are valid decimals but exceed the
    // largest float, about 3.4e38, so parsing the text is not enough to accept it.
    for (const Case& c :
         {Case{"inter_timer,1e39", "inter_timer"}, Case{"inter_timer,-5", "inter_timer"},
          Case{"inter_timer_insent,-30", "inter_timer_insent"}, Case{"inter_timer_insent,1e300", "inter_timer_insent"},
          Case{"force_inter_every_N_levels,0", "force_inter_every_N_levels"},
          Case{"force_inter_every_N_levels,-4", "force_inter_every_N_levels"}}) {
        // Set again for each row, and all three different, so a row that changed the wrong key is
        // noticed as well.
        Keys::SetInterTimer(120.0f);
        Keys::SetInterTimerInsent(110.0f);
        Keys::SetForceInterEveryXLevels(3);
        ScopedLogCapture log;
        ConfigDownloader::Apply(ConfigDownloader::Parse(std::string("name,value\n") + c.row));
        EXPECT_FLOAT_EQ(Keys::InterTimer(), 120.0f) << c.row;
        EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 110.0f) << c.row;
        EXPECT_EQ(Keys::InterEveryLevel(), 3) << c.row;
        ASSERT_EQ(log.CountAtLevel(LogLevel::Warning), 1) << c.row;
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" = ")) << c.row;
    }
    // The ends of each range are usable.
    ConfigDownloader::Apply(
        ConfigDownloader::Parse("name,value\ninter_timer,0\ninter_timer_insent,86400\nforce_inter_every_N_levels,1\n"));
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 0.0f);
    EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 86400.0f);
    EXPECT_EQ(Keys::InterEveryLevel(), 1);
}

TEST_F(ConfigSheetTest, FailedDownloadsKeepTheDefaults) {
    struct Case {
        HttpResponse response;
        const char* reason;
    };
    HttpResponse timeout;
    timeout.error = "Timeout was reached";
    HttpResponse refused;
    refused.error = "Couldn't connect to server";
    // The bodies with inter_timer,1 would read as a timer of 1 if a bad answer were used in part.
    // The explicit length 28 is 11 + 14 bytes of text plus 3 more; without it the string would end
    // at the zero byte.
    const std::vector<Case> cases = {
        {FakeHttpClient::Answer(500, "name,value\ninter_timer,1\n"), "HTTP 500"},
        {timeout, "Timeout was reached"},
        {refused, "Couldn't connect to server"},
        {FakeHttpClient::Answer(200, std::string(10 * 1024 * 1024, 'a')), "answer too large"},
        {FakeHttpClient::Answer(200, std::string("name,value\ninter_timer,1\n\0\xff\xfe", 28)), "answer is not text"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        Download(c.response);
        // These are start values written by the downloader, not what an untouched store reads:
        // there ForceInter is false and InterEveryLevel is 0.
        EXPECT_FLOAT_EQ(Keys::InterTimer(), 180.0f);
        EXPECT_TRUE(Keys::ForceInter());
        EXPECT_EQ(Keys::InterEveryLevel(), 2);
        EXPECT_TRUE(log.Contains(std::string("Failed to download CSV: ") + c.reason)) << c.reason;
    }
}

TEST_F(ConfigSheetTest, ALocalFileServesAsTheSheet) {
    const std::string path = world.dir + "/sheet.csv";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("name,value\ninter_timer,33\n", f);
        std::fclose(f);
    }
    // The file: prefix makes the document read from disk, although it gets the same HTTP client
    // and no route is set. The file is closed by then, so its buffered text has been written out.
    ConfigDownloader local(std::make_unique<RemoteDocument>("file:" + path, world.http, world.mainThread));
    local.Start();
    world.Run(0.1);
    EXPECT_FLOAT_EQ(Keys::InterTimer(), 33.0f);
}

}  // namespace
}  // namespace simmer::testing
