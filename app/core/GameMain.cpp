#include "core/GameMain.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "core/Chaos.h"
#include "core/CommandLine.h"
#include "core/DataDump.h"
#include "core/GameChecks.h"
#include "core/GameFactory.h"
#include "platform/app/Application.h"
#include "platform/app/Script.h"
#include "platform/core/Clock.h"
#include "save/DateUtils.h"

namespace simmer {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "simmer: %s\n", message.c_str());
    return 1;
}

// How one Application's run ended, and where the clock stood for the next.
struct SegmentEnd {
    Script::StepResult result = Script::StepResult::Done;
    int code = 0;
    std::optional<DateTime> clock;
};

// Commands read one line at a time from standard input (--script -), each answered on standard
// output with "@ok", or "@fail " and the reason, so another process can drive the game.
Script::StepResult RunInteractive(Application& app) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string error;
        auto script = Script::Parse(line, error);
        Script::StepResult result = Script::StepResult::Failed;
        if (script) {
            result = script->Run(app, error);
        }
        if (result == Script::StepResult::Failed) {
            std::printf("@fail %s\n", error.c_str());
        } else if (result != Script::StepResult::Kill) {
            std::printf("@ok\n");
        }
        std::fflush(stdout);
        if (result == Script::StepResult::Restart || result == Script::StepResult::Kill ||
            result == Script::StepResult::Quit || app.StopRequested()) {
            return result == Script::StepResult::Failed ? Script::StepResult::Quit : result;
        }
    }
    return Script::StepResult::Done;
}

SegmentEnd RunSegment(const AppConfig& config, Script* script, bool interactive) {
    SegmentEnd end;
    Application app(config);
    std::string error;
    if (!app.Start(MakeGame(config), error)) {
        app.Shutdown();
        end.result = Script::StepResult::Failed;
        end.code = Fail(error);
        return end;
    }
    if (!script && !interactive) {
        end.code = app.Run();
        app.Shutdown();
        return end;
    }
    end.result = interactive ? RunInteractive(app) : script->Run(app, error);
    if (app.FakeClock() != nullptr) {
        end.clock = app.FakeClock()->Now();
    }
    switch (end.result) {
        case Script::StepResult::Failed:
            end.code = Fail(error);
            break;
        case Script::StepResult::Kill:
            // No stop, no flush, no destructor: what is on disk now is all the next start gets.
            if (interactive && end.clock) {
                std::printf("@killed %s\n", DateUtils::ToString(*end.clock).c_str());
            }
            std::fflush(nullptr);
            if (interactive) {
                std::raise(SIGKILL);
            }
            return end;
        case Script::StepResult::Restart:
            break;
        default:
            if (!config.screenshot.empty() && !app.SaveScreenshot(config.screenshot, error)) {
                end.code = Fail(error);
            }
            break;
    }
    app.Shutdown();
    return end;
}

// A script that kills the game runs each stretch up to a kill or restart in a child process, so
// a kill ends a real process mid-run; the child passes the cursor and the clock back before dying.
std::optional<int> RunForkedSegment(AppConfig& config, Script& script) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return Fail("cannot make a pipe for the killed runs");
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        return Fail("cannot start a child process for the killed runs");
    }
    if (pid == 0) {
        ::close(fds[0]);
        const SegmentEnd end = RunSegment(config, &script, false);
        if (end.result == Script::StepResult::Restart || end.result == Script::StepResult::Kill) {
            const DateTime clock = end.clock.value_or(DateTime{});
            const std::string message = std::to_string(script.Cursor()) + " " + std::to_string(clock.ticks) + " " +
                                        std::to_string(clock.offsetTicks) + " " +
                                        std::to_string(static_cast<int>(clock.kind)) + "\n";
            (void)!::write(fds[1], message.data(), message.size());
            ::close(fds[1]);
            if (end.result == Script::StepResult::Kill) {
                std::raise(SIGKILL);
            }
        }
        std::fflush(nullptr);
        std::exit(end.code);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) != 0) {
        if (n > 0) {
            message.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    long long cursor = 0, ticks = 0, offset = 0;
    int kind = 0;
    if (std::sscanf(message.c_str(), "%lld %lld %lld %d", &cursor, &ticks, &offset, &kind) == 4) {
        script.SetCursor(static_cast<std::size_t>(cursor));
        DateTime clock;
        clock.ticks = ticks;
        clock.offsetTicks = offset;
        clock.kind = static_cast<DateTimeKind>(kind);
        config.fakeClockStart = clock;
        return std::nullopt;  // the next stretch
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int RunMain(int argc, char** argv) {
    CommandLine cl = ParseCommandLine(argc, argv);
    if (cl.action == CommandLine::Action::Exit) {
        return cl.exitCode;
    }
    if (!cl.fakeClockText.empty()) {
        std::string error;
        cl.config.fakeClockStart = ParseClockText(cl.fakeClockText, error);
        if (!cl.config.fakeClockStart) {
            return Fail(error);
        }
    }
    if (cl.action == CommandLine::Action::DataDump) {
        return RunDataDump(cl.config, cl.decrypt);
    }
    if (cl.action == CommandLine::Action::Chaos) {
        return RunChaos(cl.chaos, argv[0]);
    }

    // Nobody is there to read the licence or follow the lessons while the bot plays levels; the run
    // skips them without recording anything, so the player still gets them on their next start.
    if (cl.config.autoplayLevels >= 0) {
        for (const char* name : {"eulaAccepted", "showTutorial", "showKitchenTutorial"}) {
            const bool given = std::any_of(cl.config.settingOverrides.begin(), cl.config.settingOverrides.end(),
                                           [name](const auto& o) { return o.first == name; });
            if (!given) {
                cl.config.settingOverrides.emplace_back(name,
                                                        name == std::string_view("eulaAccepted") ? "true" : "false");
            }
        }
    }

    const bool interactive = cl.config.script == "-";
    std::optional<Script> script;
    if (!cl.config.script.empty() && !interactive) {
        std::string error;
        script = Script::Load(cl.config.script, error);
        if (!script) {
            return Fail(error);
        }
    }
    if (script || interactive) {
        cl.config.scriptExtension = RunGameCheckCommand;
        WatchGameForChecks(interactive);
    }

    Application::InstallStopSignals();
    // A script's "restart" ends this run and starts a new one on the same data folder, with the
    // clock where it stood; a "kill" does so without the writes of a quit.
    while (true) {
        if (script && script->KillsAhead()) {
            if (const auto code = RunForkedSegment(cl.config, *script)) {
                return *code;
            }
            continue;
        }
        const SegmentEnd end = RunSegment(cl.config, script ? &*script : nullptr, interactive);
        if (end.result == Script::StepResult::Restart && Application::StopSignal() == 0) {
            cl.config.fakeClockStart = end.clock;
            continue;
        }
        if (Application::StopSignal() != 0) {
            return 128 + Application::StopSignal();
        }
        return end.code;
    }
}

}  // namespace simmer
