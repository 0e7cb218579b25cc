// The game binary as a process: stop signals end a headless run with a quit's writes, a script's
// restart and kill keep the clock, a script goes on after a kill, and the chaos player catches a
// planted fault and writes a replay that reproduces it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace simmer {
namespace {

namespace fs = std::filesystem;

const std::string Binary = std::string(SIMMER_TEST_BINARY_DIR) + "/simmer";
const std::string Clock = "2026-03-02T10:00:00.0000000+01:00";

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "simmer-process-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs a shell command line; its exit status and standard output.
    static int Run(const std::string& command, std::string* out = nullptr) {
        const bool keepErrors = command.find("2>&1") != std::string::npos;
        std::FILE* pipe = ::popen((keepErrors ? command : command + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        std::string text;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        const int status = ::pclose(pipe);
        if (out != nullptr) {
            *out = text;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Dump() const {
        std::string out;
        Run(Binary + " data dump --data-dir " + dir + "/data", &out);
        return out;
    }

    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(dir + "/" + name) << text; }

    std::string dir;
};

TEST_F(GameProcessTest, StopSignalsEndAHeadlessRunPromptlyAfterTheQuitsWrites) {
    for (const int sig : {SIGTERM, SIGINT}) {
        std::error_code ec;
        fs::remove_all(dir + "/data", ec);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            const std::string data = dir + "/data";
            ::execl(Binary.c_str(), Binary.c_str(), "--headless", "--data-dir", data.c_str(), "--fake-clock",
                    Clock.c_str(), "--autoplay", "1000", "--autoplay-no-powerups", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // Once a level is won there is progress to keep.
        std::string seen;
        char c = 0;
        while (seen.find("completed") == std::string::npos && ::read(out[0], &c, 1) == 1) {
            seen.push_back(c);
        }
        ASSERT_NE(seen.find("completed"), std::string::npos) << seen;
        ::kill(pid, sig);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ::close(out[0]);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " was not handled";
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        // Ignored, the signal would leave a thousand levels to play; the bound allows a loaded machine.
        EXPECT_LT(seconds, 5.0);
        // The quit's own write (the exit time) and the level reached are in the save.
        const std::string dump = Dump();
        EXPECT_NE(dump.find("\"lastExitTime\": \"2026-03-02"), std::string::npos) << "signal " << sig;
        EXPECT_EQ(dump.find("\"MaxReachedLevelIndex\": 0,"), std::string::npos) << dump.substr(0, 2000);
    }
}

TEST_F(GameProcessTest, ScriptRestartAndKillKeepTheClockAndTheScriptGoesOnAfterAKill) {
    const std::string run = Binary + " --headless --data-dir " + dir + "/data --fake-clock " + Clock +
                            " --setting eulaAccepted=true --script " + dir + "/s.txt";
    // Ten days on, then a restart: the next start is still ten days on.
    WriteFile("s.txt", "frames 120\nclock +864000\nrestart\nframes 120\nquit\n");
    ASSERT_EQ(Run(run), 0);
    EXPECT_NE(Dump().find("\"lastExitTime\": \"2026-03-12"), std::string::npos);

    // After a kill the next stretch starts where the clock stood, and a failure there still fails
    // the whole script.
    fs::remove_all(dir + "/data");
    WriteFile("s.txt", "clock +86400\nframes 120\nkill\nframes 60\nquit\n");
    ASSERT_EQ(Run(run), 0);
    EXPECT_NE(Dump().find("\"lastExitTime\": \"2026-03-03"), std::string::npos) << "the clock went back at the kill";
    WriteFile("s.txt", "frames 120\nkill\nframes 60\ntap-ui NoSuchButton\n");
    EXPECT_EQ(Run(run), 1);
}

TEST_F(GameProcessTest, RecordWritesTheSessionsInputAsAScriptThatReplays) {
    WriteFile("s.txt", "wait 3\ntap 540 1500\nfocus lost\nfocus gained\nwait 1.5\ntap 100 200\nquit\n");
    const std::string base = Binary + " --headless --fake-clock " + Clock + " --setting eulaAccepted=true";
    ASSERT_EQ(Run(base + " --data-dir " + dir + "/a --script " + dir + "/s.txt --record " + dir + "/r.txt"), 0);
    std::ifstream in(dir + "/r.txt");
    std::string line;
    std::vector<std::string> commands;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#' && line.rfind("wait", 0) != 0) {
            commands.push_back(line);
        }
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"tap 540 1500", "focus lost", "focus gained", "tap 100 200", "quit"}));
    EXPECT_EQ(Run(base + " --data-dir " + dir + "/b --script " + dir + "/r.txt"), 0);
}

TEST_F(GameProcessTest, ChaosCatchesAPlantedFaultAndItsReplayReproducesIt) {
    const std::string chaos = Binary + " chaos --actions 600 --seed 3 --quiet --out " + dir;
    std::string summary;
    ASSERT_EQ(Run("SIMMER_TEST_FAULT=negative-lives " + chaos, &summary), 1) << summary;
    EXPECT_NE(summary.find(" 1 violations"), std::string::npos) << summary;
    std::ifstream violation(dir + "/seed-3/violation.txt");
    std::string what((std::istreambuf_iterator<char>(violation)), {});
    EXPECT_NE(what.find("[counts]: lives are -1"), std::string::npos) << what;
    EXPECT_TRUE(fs::exists(dir + "/seed-3/last.png"));

    // The replay fails at the same check, with the same words.
    std::string replayed;
    EXPECT_NE(Run("SIMMER_TEST_FAULT=negative-lives " + dir + "/seed-3/replay.sh 2>&1", &replayed), 0);
    EXPECT_NE(replayed.find("[counts]: lives are -1"), std::string::npos) << replayed.substr(0, 2000);

    // The same seed without the fault plays its actions clean.
    fs::remove_all(dir + "/seed-3");
    ASSERT_EQ(Run(chaos, &summary), 0) << summary;
    EXPECT_NE(summary.find(" 0 violations"), std::string::npos) << summary;
}

}  // namespace
}  // namespace simmer
