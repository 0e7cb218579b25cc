// The binary's demo scene through the harness and through the real process: frames, scripts,
// screenshots, restarts and the errors a script can run into.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/DemoGame.h"
#include "harness/GameHarness.h"
#include "platform/core/Clock.h"
#include "utilities/GameTime.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// The game is passed as a factory, not as an instance, so the harness decides when it gets built.
GameHarness::Options DemoOptions() {
    GameHarness::Options options;
    options.game = [] { return MakeDemoGame(); };
    return options;
}

// Number of distinct colours on a coarse grid of the picture: a blank frame has one or two.
int DistinctColours(const std::string& path) {
    // An unreadable or missing picture counts as 0 colours, so callers that expect more than 20
    // fail on the count instead of reading a null surface.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return 0;
    }
    // Converting to RGBA32 fixes the size of a pixel at four bytes whatever format the file had;
    // the `x * 4` offset and the four-byte copy below depend on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<std::uint32_t> colours;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Only every eighth pixel in both directions is read, so an 80 by 40 picture gives 10 * 5 = 50
    // samples. Rows are found through `pitch`, because a surface row can be longer than its width
    // times four.
    for (int y = 0; y < rgba->h; y += 8) {
        for (int x = 0; x < rgba->w; x += 8) {
            std::uint32_t c;
            // Copying the bytes reads the pixel as one integer without casting the byte pointer,
            // which would break the aliasing rules.
            std::memcpy(&c, pixels + y * rgba->pitch + x * 4, 4);
            colours.insert(c);
        }
    }
    SDL_FreeSurface(rgba);
    return static_cast<int>(colours.size());
}

// 120 frames must make 2.0 seconds, a fixed step of 1/60. Time is compared as a difference from a
// value taken after boot, while `frameCount` is compared with 120 itself, so booting must not
// count frames.
TEST(DemoScene, HeadlessFramesAdvanceGameTimeAndTheFakeClockExactly) {
    GameHarness game(DemoOptions());
    ASSERT_TRUE(game.Boot()) << game.LastError();
    const DateTime before = game.Services().clock->Now();
    const double timeBefore = game.Services().time->time;
    game.Frames(120);
    EXPECT_NEAR(game.Services().time->time - timeBefore, 2.0, 1e-4);
    EXPECT_EQ(game.Services().time->frameCount, 120);
    // The tick difference is turned into a double before the division; dividing the integers would
    // drop the fraction that the 1e-3 tolerance is there to judge.
    const double wallSeconds =
        static_cast<double>(game.Services().clock->Now().UtcTicks() - before.UtcTicks()) / DateTime::TicksPerSecond;
    EXPECT_NEAR(wallSeconds, 2.0, 1e-3);
    // The jump is measured from the same `before`, so the 2 seconds of frames and the 3600 jumped
    // add up to 3602.
    game.JumpClock(3600);
    EXPECT_NEAR(
        static_cast<double>(game.Services().clock->Now().UtcTicks() - before.UtcTicks()) / DateTime::TicksPerSecond,
        3602.0, 1e-3);
}

TEST(DemoScene, ScriptTakesAScreenshotOfEmojiTilesAndSurvivesARestart) {
    GameHarness game(DemoOptions());
    ASSERT_TRUE(game.Boot()) << game.LastError();
    const std::string shot = game.DataDir() + "/demo.png";
    const std::string again = game.DataDir() + "/again.png";
    // The script takes one picture after 30 frames and a half-second wait, and the other only 5
    // frames after the restart, so the restarted scene has to draw its content almost at once.
    // Both files are written by the time RunScript returns, which lets the test read them
    // directly.
    ASSERT_TRUE(game.RunScript("# demo\nframes 30\nwait 0.5\nscreenshot " + shot +
                               "\nclock +60\nrestart\nframes 5\n"
                               "screenshot " +
                               again + "\n"))
        << game.LastError();
    // Emoji and drawn panels give many colours; an empty or failed render gives one or two.
    EXPECT_GT(DistinctColours(shot), 20);
    EXPECT_GT(DistinctColours(again), 20);
}

TEST(DemoScene, ScriptCommandsThatCannotBeCarriedOutFailWithTheirReason) {
    GameHarness game(DemoOptions());
    ASSERT_TRUE(game.Boot()) << game.LastError();
    // The `frames` lines around the bad tap are valid, so the failure has to come from the middle
    // line, and the error must name the button that was not found.
    EXPECT_FALSE(game.RunScript("frames 2\ntap-ui NoSuchButton\nframes 2\n"));
    EXPECT_NE(game.LastError().find("NoSuchButton"), std::string::npos) << game.LastError();
    EXPECT_FALSE(game.RunScript("tap-tile 0 0 0\n"));
    EXPECT_NE(game.LastError().find("board"), std::string::npos) << game.LastError();
    // A count that is not a number must fail the script; only the result is checked here, not the
    // message.
    EXPECT_FALSE(game.RunScript("frames lots\n"));
}

// ---- the real binary ----

struct ProcessResult {
    // -1 is kept when the pipe cannot be opened and is also used for a process that did not exit
    // normally, so neither can pass for exit code 0.
    int exitCode = -1;
    std::string output;
};

ProcessResult RunSimmer(const std::string& arguments) {
    // The command goes through the shell, so `arguments` must already be in shell form. `2>&1`
    // joins the error stream to the output, because popen hands over standard output only.
    const std::string command = std::string(SIMMER_TEST_BINARY_DIR) + "/simmer " + arguments + " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    // A line longer than the buffer arrives in pieces and is joined again by the append. Reading
    // to the end before pclose lets the process finish writing.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    // pclose waits for the process and returns a wait status, not the exit code, which has to be
    // unpacked with the macros.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test its own temporary directory, so the real process starts without data from
// another run.
class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "simmer-bin-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and `dir` is
        // taken from it only once the directory exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(Binary, HeadlessFramesWriteAScreenshot) {
    const std::string shot = dir + "/out.png";
    const auto r = RunSimmer("--demo --headless --frames 120 --data-dir " + dir + "/data --screenshot " + shot);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GT(DistinctColours(shot), 20) << r.output;
    // The log file shows that the process used the directory it was given; the test never creates
    // `data` itself.
    EXPECT_TRUE(fs::exists(dir + "/data/simmer.log"));
}

TEST_F(Binary, AutoplayPrintsOneLinePerLevelFromAFreshStart) {
    const auto r = RunSimmer("--headless --autoplay 3 --seed 1 --data-dir " + dir + "/data");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (int level = 1; level <= 3; ++level) {
        // The colon and space after the number keep "level 1" from matching a line such as "level
        // 10: ".
        const std::string prefix = "level " + std::to_string(level) + ": ";
        const auto at = r.output.find(prefix);
        ASSERT_NE(at, std::string::npos) << r.output;
        // Both accepted endings, "completed in" and "failed after", are exactly 12 characters
        // long. Either will do, since the test is about the report and not about how well the bot
        // plays.
        const std::string rest = r.output.substr(at + prefix.size(), 12);
        EXPECT_TRUE(rest.rfind("completed in", 0) == 0 || rest.rfind("failed after", 0) == 0) << rest;
    }
}

TEST_F(Binary, BadInputEndsWithOneClearMessageAndAFailure) {
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // completely on disk before a process reads it.
    std::ofstream(dir + "/bad.txt") << "frames 2\ntap-ui Nowhere\n";
    const Case cases[] = {
        {"--demo --headless --script " + dir + "/missing.txt", "missing.txt"},
        {"--demo --headless --script " + dir + "/bad.txt", "Nowhere"},
        {"--headless --frames 1 --setting noSuchSetting=1", "noSuchSetting"},
        {"--headless --frames 1 --data-dir /proc/simmer-cannot-write", "/proc/simmer-cannot-write"},
        {"--headless --fake-clock yesterday", "yesterday"},
        {"--window big", "--window"},
    };
    for (const auto& c : cases) {
        // A case that names its own data directory keeps it, as the one under /proc must; the
        // others get one inside the temporary directory.
        const auto r = RunSimmer(c.arguments + (c.arguments.find("--data-dir") == std::string::npos
                                                    ? " --data-dir " + dir + "/data"
                                                    : std::string()));
        EXPECT_NE(r.exitCode, 0) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << r.output;
    }
}

}  // namespace
}  // namespace simmer
