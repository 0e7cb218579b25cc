/*
 * These tests run the desktop versions of four platform services: opening addresses,
 * notifications, the install referrer and the screen. The address tests start a real child
 * process, a small script found through PATH, and learn what happened from a file it writes and
 * from the captured log. Because the child runs on its own, they poll for its results with a time
 * limit. PATH, the script's settings and SDL's video state belong to the whole process, so each
 * test that changes them relies on a clean-up for the tests after it.
 */
#include "platform/services/DesktopServicesImpl.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../storage/TempDir.h"
#include "utilities/Log.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {
namespace {

using test::TempDir;

TEST(DesktopUrlOpenerTest, OnlyPlainWebAndMailAddressesAreAllowed) {
    struct Case {
        // A std::string keeps a NUL byte inside an address. One case passes its length of 22
        // explicitly, 20 characters up to the slash plus the NUL and the x, since a plain literal
        // would end at the NUL and look like an allowed address.
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.simmer&hl=en", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Path", true},
        {"mailto:support@example.com?subject=Simmer%20help", true},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond-line", false},
        {"https://example.com/\r", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x1b[31m", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
        {"httpsx://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopUrlOpener::IsAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
    }
}

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments to a file.
class UrlOpenerSpawnTest : public ::testing::Test {
protected:
    // The script writes its arguments first and only then sleeps and exits, with the delay and the
    // exit code taken from the environment. A test can therefore see that the program started
    // while it is still running.
    void SetUp() override {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        const std::string script = dir / "xdg-open";
        // Written aside and renamed, so a reader never sees the file before its contents.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir / "args.tmp") << "' && mv '"
                              << (dir / "args.tmp") << "' '" << (dir / "args")
                              << "'\nsleep ${SIMMER_FAKE_XDG_SLEEP:-0}\nexit ${SIMMER_FAKE_XDG_EXIT:-0}\n";
        // Without the execute bit the search through PATH would not run this script.
        chmod(script.c_str(), 0755);
        // The old PATH stays behind the folder because the script itself needs mv and sleep from
        // it.
        setenv("PATH", (dir.Path() + ":" + _oldPath).c_str(), 1);
    }
    void TearDown() override {
        // The environment outlives the fixture, so a PATH or exit code left behind would change
        // how later tests start programs.
        setenv("PATH", _oldPath.c_str(), 1);
        unsetenv("SIMMER_FAKE_XDG_EXIT");
        unsetenv("SIMMER_FAKE_XDG_SLEEP");
    }
    // What the stand-in received, once it has written it (it runs on its own).
    std::string Received() const {
        // Waits at most 500 * 10 ms = 5 s. If the file never comes, the result is an empty string
        // and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The exit of the program is reported some time after OpenURL has returned, so the log is
    // polled for up to 5 s. The last look decides the result.
    static bool WaitForLog(const ScopedLogCapture& log, std::string_view text) {
        for (int i = 0; i < 500 && !log.Contains(text); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return log.Contains(text);
    }

    TempDir dir;

private:
    std::string _oldPath;
};

TEST_F(UrlOpenerSpawnTest, TheAddressArrivesAsOneArgumentUntouchedByAnyShell) {
    DesktopUrlOpener opener;
    // Quotes, a semicolon, a command substitution, backticks and a pipe would each mean something
    // to a shell. They must reach the program as ordinary characters.
    const std::string url = "https://example.com/x?a=1&b='2';$(touch%20pwned)`id`|cat";
    EXPECT_TRUE(opener.OpenURL(url));
    // The first line is the script's argument count. A split address would make it larger than 1.
    EXPECT_EQ(Received(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(UrlOpenerSpawnTest, RefusedAddressesNeverStartAProgramAndFailuresAreLogged) {
    ScopedLogCapture log;
    DesktopUrlOpener opener;
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(opener.OpenURL("https://example.com/\nrm -rf"));
    // Absence can't be waited for, so a program started by mistake gets 100 ms to write its file
    // before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "xdg-open was not started";
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 2);
    // In the raw string the \n is a backslash and a letter, so this matches only if the log line
    // holds the escaped form.
    EXPECT_TRUE(log.Contains(R"("https://example.com/\nrm -rf")"))
        << "control characters are shown escaped, not written raw";

    // The child inherits the environment when it starts, so the exit code has to be set before the
    // call.
    setenv("SIMMER_FAKE_XDG_EXIT", "4", 1);
    EXPECT_TRUE(opener.OpenURL("https://example.com/")) << "started; the failure comes later";
    EXPECT_TRUE(WaitForLog(log, "xdg-open could not open \"https://example.com/\""));

    // With no xdg-open to be found, the start itself fails. This is known at once and returned as
    // false, unlike the non-zero exit above, which comes after a true.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(opener.OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

TEST_F(UrlOpenerSpawnTest, AHeadlessOpenerChecksAndLogsButStartsNoProgram) {
    ScopedLogCapture log;
    DesktopUrlOpener opener(/*handToDesktop=*/false);
    // True here means that the address was accepted, although nothing is opened.
    EXPECT_TRUE(opener.OpenURL("https://example.com/terms"));
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd")) << "the same addresses are refused";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "xdg-open was not started";
    EXPECT_TRUE(log.Contains("headless, not opened: \"https://example.com/terms\""));
}

TEST_F(UrlOpenerSpawnTest, AnXdgOpenThatOutlivesTheOpenerReportsNothing) {
    // At a quit the log goes soon after the opener; a late report used to write into it.
    ScopedLogCapture log;
    // The script will fail with code 4, which would normally be logged, but only 0.3 s after
    // writing its arguments. That leaves time to destroy the opener in between.
    setenv("SIMMER_FAKE_XDG_EXIT", "4", 1);
    setenv("SIMMER_FAKE_XDG_SLEEP", "0.3", 1);
    {
        DesktopUrlOpener opener;
        EXPECT_TRUE(opener.OpenURL("https://example.com/late"));
        // Waiting for the arguments proves that the program was started before the opener goes at
        // the end of this block.
        EXPECT_EQ(Received(), "1\nhttps://example.com/late\n");
    }
    // 700 ms is well past the script's 0.3 s sleep, so a late report would have reached the log by
    // now. The log was declared before the opener and is still capturing.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_FALSE(log.Contains("example.com/late")) << "reported after the opener was gone";
}

TEST(DesktopNotificationsTest, KeepsChannelsAndPendingRemindersUntilCancelled) {
    ScopedLogCapture log;
    DesktopNotifications notifications;
    notifications.RegisterChannel({"daily_reminder", "Daily", "Come back", NotificationImportance::Default});
    notifications.RegisterChannel({"daily_reminder", "Daily reminder", "Come back", NotificationImportance::High});
    notifications.RegisterChannel({"cookComplete", "Kitchen", "Meal ready", NotificationImportance::Default});
    ASSERT_EQ(notifications.Channels().size(), 2u) << "registering again replaces the channel";
    // The second registration takes the place of the first, so the order of the channels stays as
    // it was.
    EXPECT_EQ(notifications.Channels()[0].name, "Daily reminder");

    // The time is built as local time and is expected in the log with the same clock reading,
    // whatever the machine's time zone.
    const DateTime at = DateTime::FromCivil({2026, 3, 4, 18, 30, 0}, DateTimeKind::Local);
    notifications.Send({"daily_reminder", "Your kitchen misses you", "Come and cook!", at});
    notifications.Send({"cookComplete", "Soup is ready", "Collect it", at.AddSeconds(60)});
    ASSERT_EQ(notifications.Pending().size(), 2u);
    EXPECT_EQ(notifications.Pending()[1].title, "Soup is ready");
    EXPECT_TRUE(log.Contains("Your kitchen misses you"));
    EXPECT_TRUE(log.Contains("2026-03-04 18:30:00"));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 0);

    // The missing channel shows up as a message in the log, so a mistyped channel id can be
    // noticed on the desktop.
    notifications.Send({"lifeRecharge", "Lives full", "", at});
    EXPECT_TRUE(log.Contains("unregistered channel 'lifeRecharge'"));

    notifications.CancelAll();
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_EQ(notifications.Channels().size(), 2u) << "channels stay registered";
}

TEST(DesktopInstallReferrerTest, AnswersNotAvailableOnTheMainThreadAtTheNextDrain) {
    MainThreadQueue queue;
    DesktopInstallReferrer referrer(queue);
    int answers = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool ok = true;
    std::string text;
    referrer.Query([&](bool okArg, const std::string& textArg) {
        ++answers;
        ok = okArg;
        text = textArg;
    });
    referrer.Query(nullptr);  // nobody listening is harmless
    EXPECT_EQ(answers, 0) << "never inside Query";
    // The answer was queued by Query and runs here, on the thread that drains. The second drain
    // below shows that it was not left in the queue.
    queue.Drain();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "not available");
    queue.Drain();
    EXPECT_EQ(answers, 1) << "exactly once";
}

TEST(DesktopScreenServiceTest, WithoutVideoThereIsNoRateAndKeepAwakeIsRemembered) {
    // The test means nothing if video is already running, so it stops here in that case. It
    // depends on other tests shutting SDL video down again.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    DesktopScreenService screen;
    EXPECT_EQ(screen.DisplayRefreshRate(), 0);
    screen.SetKeepAwake(true);
    EXPECT_TRUE(screen.KeepAwake());
}

TEST(DesktopScreenServiceTest, KeepAwakeTurnsTheScreenSaverOffAndBackOn) {
    // The dummy driver lets video start on a machine without a display. SDL reads the variable
    // during initialisation, so it must be set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopScreenService screen;
    // SDL turns the screen saver off by default when video starts. Turning it on first makes the
    // later false a result of SetKeepAwake.
    SDL_EnableScreenSaver();
    screen.SetKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    screen.SetKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(screen.KeepAwake());
    // The dummy display may report no rate, so zero is accepted and only a negative value is
    // wrong.
    EXPECT_GE(screen.DisplayRefreshRate(), 0);
    // Balances the init above and restores the state that the test without video asserts.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace simmer
