/*
 * Checks how script text is parsed and run, using a target that logs each call as a line of text
 * instead of driving a game. Parse yields a script or an error; Run then feeds its commands to the
 * target until one ends the run. A script keeps its position between runs, so a test can call Run
 * again to continue after a restart or kill.
 */
#include "platform/app/Script.h"

#include <gtest/gtest.h>

namespace simmer {
namespace {

class RecordingTarget : public IScriptTarget {
public:
    std::vector<std::string> calls;
    std::string failOn;

    // Logs the call before deciding whether it fails, so a failing command still appears in
    // `calls`. `failOn` is matched as a prefix: "tap-ui" fails "tap-ui Missing". The empty check
    // is needed because an empty prefix would match every call.
    bool Record(std::string call, std::string& error) {
        calls.push_back(call);
        if (!failOn.empty() && call.rfind(failOn, 0) == 0) {
            error = "no such thing";
            return false;
        }
        return true;
    }
    bool RunFrames(int n, std::string& e) override { return Record("frames " + std::to_string(n), e); }
    // std::to_string prints a double with six decimals, so 0.5 is logged as "wait 0.500000".
    bool RunSeconds(double s, std::string& e) override { return Record("wait " + std::to_string(s), e); }
    bool TapReference(double x, double y, std::string& e) override {
        return Record("tap " + std::to_string(int(x)) + " " + std::to_string(int(y)), e);
    }
    bool TapUI(const std::string& n, std::string& e) override { return Record("tap-ui " + n, e); }
    bool TapTile(int x, int y, int l, std::string& e) override {
        return Record("tap-tile " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(l), e);
    }
    bool JumpClock(double s, std::string& e) override { return Record("clock " + std::to_string(int(s)), e); }
    bool Screenshot(const std::string& p, std::string& e) override { return Record("screenshot " + p, e); }
    bool DumpBoard(const std::string& p, std::string& e) override { return Record("dump-board " + p, e); }
    bool Focus(bool f, std::string& e) override { return Record(f ? "focus gained" : "focus lost", e); }
    // Receives commands that have no method of their own here, such as "check" and "tap-nth 7", as
    // separate words and joins them with single spaces.
    bool Extension(const std::vector<std::string>& w, std::string& e) override {
        std::string call;
        for (const auto& word : w) {
            call += (call.empty() ? "" : " ") + word;
        }
        return Record(call, e);
    }
    bool StopRequested() const override { return stop; }
    bool stop = false;
};

TEST(Script, RunsCommandsInOrderAndStopsAtRestart) {
    std::string error;
    // The text mixes in a comment, a blank line and a CRLF ending, none of which may produce a
    // call or an error.
    auto script = Script::Parse(
        "# warm up\nframes 3\r\ntap 540 960\ntap-ui PlayButton\n\ntap-tile 1 2 0\nclock +3600\nclock -60\n"
        "restart\nwait 0.5\nscreenshot out.png\nquit\nframes 1\n",
        error);
    ASSERT_TRUE(script) << error;
    RecordingTarget target;
    EXPECT_EQ(script->Run(target, error), Script::StepResult::Restart);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"frames 3", "tap 540 960", "tap-ui PlayButton", "tap-tile 1 2 0",
                                                      "clock 3600", "clock -60"}));
    // Cleared so that the next list holds only what the second Run did: it resumes after
    // "restart", and "frames 1" after "quit" is not reached.
    target.calls.clear();
    EXPECT_EQ(script->Run(target, error), Script::StepResult::Quit);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"wait 0.500000", "screenshot out.png"}));
}

TEST(Script, ChaosCommandsReachTheTargetAndKillReturnsLikeRestart) {
    std::string error;
    auto script =
        Script::Parse("dump-board b.json\nfocus lost\nfocus gained\ncheck\ntap-nth 7\nkill\nframes 2\n", error);
    ASSERT_TRUE(script) << error;
    RecordingTarget target;
    EXPECT_TRUE(script->KillsAhead());
    EXPECT_EQ(script->Run(target, error), Script::StepResult::Kill);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"dump-board b.json", "focus lost", "focus gained", "check",
                                                      "tap-nth 7"}));
    // The kill has been passed, so none lies ahead even though "frames 2" is still waiting.
    EXPECT_FALSE(script->KillsAhead());
    // A stop signal ends the script as a quit would, before the next command.
    target.stop = true;
    // That waiting command must not run, so the count stays at the five calls logged before the
    // kill.
    EXPECT_EQ(script->Run(target, error), Script::StepResult::Quit);
    EXPECT_EQ(target.calls.size(), 5u);
}

TEST(Script, RejectsMalformedLinesNamingTheLine) {
    // Covers missing, negative, non-numeric and surplus arguments, and an unknown command. "clock
    // 60" is refused for lacking a sign, where "+3600" and "-60" are accepted.
    const char* cases[] = {"frames",   "frames -2", "frames x",    "tap 1",     "tap-tile 1 2",  "clock 60",
                           "dance",    "restart now", "wait -1",   "focus",     "focus away",    "check now",
                           "tap-nth",  "tap-nth -1",  "kill 9",    "dump-board"};
    for (const char* line : cases) {
        std::string error;
        // The valid first line puts the bad one second, which shows that lines are counted from 1.
        auto script = Script::Parse(std::string("frames 1\n") + line + "\n", error);
        EXPECT_FALSE(script) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(Script, FailedCommandStopsTheRunWithItsLine) {
    std::string error;
    auto script = Script::Parse("frames 1\ntap-ui Missing\nframes 5\n", error);
    ASSERT_TRUE(script);
    RecordingTarget target;
    target.failOn = "tap-ui";
    EXPECT_EQ(script->Run(target, error), Script::StepResult::Failed);
    // The two calls are "frames 1" and the failed tap itself; "frames 5" is never reached.
    EXPECT_EQ(target.calls.size(), 2u);
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_NE(error.find("no such thing"), std::string::npos);
}

TEST(Script, UnreadableFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(Script::Load("/nonexistent/dir/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace simmer
