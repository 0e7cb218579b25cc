/*
 * Plays the game at random in a child process until it crashes, hangs, fails a check or reports a
 * sanitizer error, or the budget ends. RunChaos gives each seed its own ChaosRun, which draws a
 * set of settings, writes the replay files, may start a local services server, and then sends the
 * game commands over a pipe, reading each answer before the next command. All draws come from one
 * seeded generator, so adding, removing or reordering a draw changes what an old seed plays.
 * Commands are logged before they are sent, and the first violation ends the soak with its folder
 * kept.
 */
#include "core/Chaos.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "platform/app/Application.h"
#include "platform/storage/AssetFolder.h"

namespace simmer {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// Where every run's clock starts: a Monday morning a few days before a month (and a season) ends,
// so clock jumps cross both.
constexpr const char* ClockStart = "2026-03-27T10:00:00.0000000+01:00";
// A command that takes longer than this in wall time is a hang.
constexpr int ReplyTimeoutSeconds = 120;

// The path is later given to execv, which does not search PATH, and its folder is where the
// services binary is looked for. The name from argv0 serves only when the link cannot be read.
std::string SelfPath(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// A shell has no escape inside single quotes, so a quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// One game process reading commands on its standard input.
class Child {
public:
    ~Child() { Kill(); }

    // The log is opened for appending, so the processes that follow one another in a run share one
    // log. True means only that the fork worked: a failed exec shows later, as exit status 127
    // from Wait. The former process must have been waited for, since its id is overwritten here.
    bool Start(const std::vector<std::string>& args, const std::string& logPath) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return false;
        }
        _pid = ::fork();
        if (_pid < 0) {
            return false;
        }
        if (_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) {
                ::dup2(log, 2);
            }
            // The copies of the pipe ends must go too. If the game kept the writing end of its own
            // input, it would not see the end of input when the parent closes its side.
            for (int fd = 3; fd < 256; ++fd) {
                ::close(fd);
            }
            std::vector<char*> argv;
            for (const auto& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
        // What the former process left unread must not pass for an answer of the new one.
        _buffer.clear();
        return true;
    }

    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        std::size_t done = 0;
        // A pipe may take only part of the text at a time. Writing to a game that has died gives
        // an error here instead of ending this process, because RunChaos ignores SIGPIPE.
        while (done < text.size()) {
            const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next line of output; nullopt at the end of output or after the timeout (timedOut set).
    std::optional<std::string> ReadLine(int timeoutSeconds, bool& timedOut) {
        timedOut = false;
        // One deadline holds for the whole line, so output that trickles in without a newline
        // cannot stretch the wait.
        const auto deadline = SteadyClock::now() + std::chrono::seconds(timeoutSeconds);
        while (true) {
            // The buffer is searched before the pipe is read, since one read may bring several
            // lines: after "a\nb\n" the first call returns "a" and the second finds "b" without
            // reading.
            const auto newline = _buffer.find('\n');
            if (newline != std::string::npos) {
                std::string line = _buffer.substr(0, newline);
                _buffer.erase(0, newline + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0) {
                timedOut = true;
                return std::nullopt;
            }
            pollfd p{_out, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            // When poll runs out of time, the check at the top of the loop finds the deadline
            // passed and sets timedOut.
            if (ready <= 0) {
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::read(_out, chunk, sizeof chunk);
            // The game has closed its output. timedOut stays false, which is how Command tells a
            // game that has gone from one that hangs; a last line without its newline is dropped.
            if (n <= 0) {
                return std::nullopt;
            }
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Waits for the process; its wait status.
    int Wait() {
        // Closed first, so that a game still reading commands sees the end of its input instead of
        // waiting for more while this waits for it.
        Close();
        // Stays 0 when there is no process, which reads as a normal exit with status 0. Play
        // relies on that when a stop signal has already made Violation kill the game.
        int status = 0;
        if (_pid > 0) {
            while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Once waited for, the id may be given to another process, so it must not be kept for
            // a later Kill.
            _pid = -1;
        }
        return status;
    }

    void Kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            // A killed process stays in the process table until it is waited for.
            Wait();
        }
        Close();
    }

    bool Running() const { return _pid > 0; }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;

    void Close() {
        if (_in >= 0) {
            ::close(_in);
            _in = -1;
        }
        if (_out >= 0) {
            ::close(_out);
            _out = -1;
        }
    }
};

std::string DescribeStatus(int status) {
    if (WIFSIGNALED(status)) {
        return fmt::format("the game died of signal {}", WTERMSIG(status));
    }
    // Status 127 is also what the child in Start returns when the game could not be executed.
    if (WIFEXITED(status)) {
        return fmt::format("the game exited with status {}", WEXITSTATUS(status));
    }
    return "the game ended";
}

// A sanitizer report or a crash line in the game's standard error since `from`.
std::optional<std::string> FindReport(const std::string& logPath, std::uintmax_t& from) {
    std::ifstream log(logPath, std::ios::binary);
    if (!log) {
        return std::nullopt;
    }
    // The log goes on growing over the kills and restarts of a run; starting at the old end keeps
    // a report from being counted twice.
    log.seekg(static_cast<std::streamoff>(from));
    std::string line;
    std::optional<std::string> found;
    while (std::getline(log, line)) {
        // Only the first matching line is kept, as one fault may print several.
        if (!found && (line.find("ERROR: AddressSanitizer") != std::string::npos ||
                       line.find("ERROR: LeakSanitizer") != std::string::npos ||
                       line.find("runtime error:") != std::string::npos)) {
            found = line;
        }
    }
    std::error_code ec;
    // The next call starts at the present end of the log, whether or not something was found.
    from = fs::file_size(logPath, ec);
    return found;
}

// One run with one seed in its own folder. It owns the game process and the services server, and
// its destructor stops the server, so it must not be copied.
class ChaosRun {
public:
    ChaosRun(const ChaosOptions& options, std::string exe, std::uint64_t seed, fs::path dir, ChaosSummary& summary)
        : _options(options), _exe(std::move(exe)), _seed(seed), _dir(std::move(dir)), _summary(summary),
          _random(seed * 0x9E3779B97F4A7C15ull + 1) {}
    ~ChaosRun() { StopServices(); }
    ChaosRun(const ChaosRun&) = delete;
    ChaosRun& operator=(const ChaosRun&) = delete;

    // Plays up to `actions` actions; false on a violation (the replay is written then).
    bool Play(long long actions, const std::function<bool()>& outOfTime) {
        std::error_code ec;
        // Data left by an earlier run of the same seed would give the game another start than the
        // replay's empty folder.
        fs::remove_all(_dir, ec);
        fs::create_directories(_dir / "data", ec);
        _script.open(_dir / "replay.script", std::ios::trunc);
        _script << "# simmer chaos, seed " << _seed << "; run it with replay.sh\n";
        _logPath = (_dir / "game.log").string();
        // The order matters: ChooseWorld fills _world from scratch, PrepareServices adds the
        // server's addresses to it, and WriteReplayCommand writes down both. It comes before
        // Spawn, so a game that fails to start leaves a replay as well.
        ChooseWorld();
        PrepareServices();
        WriteReplayCommand();
        StartServices();
        if (!Spawn(ClockStart)) {
            return Violation("the game could not be started");
        }
        for (long long i = 0; i < actions && !outOfTime(); ++i) {
            if (!Act()) {
                return false;
            }
            ++_summary.actions;
        }
        // Sent without Command, so it is not logged and the replay script ends with the last
        // action or check.
        _child.Send("quit");
        bool timedOut = false;
        // Reads the rest of the output away, so the game cannot block on a full pipe while it
        // shuts down.
        while (_child.ReadLine(30, timedOut)) {
        }
        const int status = _child.Wait();
        StopServices();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return Violation("at the final quit " + DescribeStatus(status));
        }
        // Leak reports are printed as the process exits, so the log is read only after Wait.
        if (auto report = FindReport(_logPath, _logRead)) {
            return Violation("sanitizer: " + *report);
        }
        return true;
    }

private:
    const ChaosOptions& _options;
    std::string _exe;
    std::uint64_t _seed;
    fs::path _dir;
    ChaosSummary& _summary;
    std::mt19937_64 _random;
    Child _child;
    std::ofstream _script;
    std::string _logPath;
    // How far FindReport has read the log, in bytes.
    std::uintmax_t _logRead = 0;
    std::vector<std::string> _world;  // settings of this run
    // The text after "@fail " or "@killed "; after a kill it is the clock time at which the next
    // process starts.
    std::string _lastReply;
    // The local services server of this run, when it has one: answering, answering garbage,
    // answering "not found", or answering slowly (late, cut off, or held open).
    std::string _servicesMode = "none";
    int _servicesPort = 0;
    int _slowSeconds = 0;
    pid_t _services = -1;

    std::string ServicesBinary() const { return (fs::path(_exe).parent_path() / "simmer-services").string(); }

    void PrepareServices() {
        const char* modes[] = {"none", "answering", "garbage", "not-found", "slow"};
        _servicesMode = modes[Roll(5)];
        _slowSeconds = _servicesMode == "slow" ? 1 + Roll(5) : 0;
        const auto assets = AssetFolder::FindDefaultAssetRoot();
        const fs::path sample = assets ? fs::path(*assets).parent_path() / "tools" / "simmer-services" / "sample" : fs::path();
        std::error_code ec;
        // Without the sample files or the server binary the run goes on without a server, after
        // the same two kinds of draws.
        if (_servicesMode == "none" || !fs::is_directory(sample, ec) || !fs::is_regular_file(ServicesBinary(), ec)) {
            _servicesMode = "none";
            return;
        }
        const fs::path root = _dir / "services";
        fs::create_directories(root, ec);
        for (const auto& entry : fs::directory_iterator(sample, ec)) {
            const fs::path target = root / entry.path().filename();
            // The root stays empty, so the server has no file to answer with.
            if (_servicesMode == "not-found") {
                continue;
            }
            if (_servicesMode == "garbage") {
                // The file keeps its real name but holds 0 to 399 random bytes, so the game gets
                // an answer it has to reject or survive.
                std::ofstream out(target, std::ios::binary);
                const int n = Roll(400);
                for (int i = 0; i < n; ++i) {
                    out.put(static_cast<char>(Roll(256)));
                }
                continue;
            }
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        }
        // Gives a port from 20000 to 49999. It comes from the seed, so the replay uses the same
        // one.
        _servicesPort = 20000 + Roll(30000);
        const std::string base = fmt::format("http://127.0.0.1:{}", _servicesPort);
        const std::pair<const char*, const char*> urls[] = {
            {"csvURL", "/config.csv"},           {"remoteValuesUrl", "/remote-values"},
            {"remoteConfigUrl", "/remote-config"}, {"attributionUrl", "/attribution"},
            {"worldTimeUrl", "/time"},           {"WorldTimeAPIURL", "/time"},
            {"developerReportUrl", "/report"},   {"analyticsCollectorUrl", "/analytics"},
            {"reportSheetUrl", "/bug-report"},   {"googleAppsScriptUrl", "/ads-report"}};
        // The addresses become ordinary settings, name=address, and so reach the game and the
        // replay through GameArgs.
        for (const auto& [name, path] : urls) {
            _world.push_back(std::string(name) + "=" + base + path);
        }
    }

    void StartServices() {
        if (_servicesMode == "none") {
            return;
        }
        _services = ::fork();
        if (_services == 0) {
            const int log = ::open((_dir / "services.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
            const std::string binary = ServicesBinary(), port = std::to_string(_servicesPort),
                              root = (_dir / "services").string();
            const std::string slow = std::to_string(_slowSeconds);
            ::execl(binary.c_str(), binary.c_str(), "--port", port.c_str(), "--root", root.c_str(), "--slow",
                    slow.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Give it a moment to listen; a game that starts first just finds it down for a while.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

public:
    // May be called repeatedly: Play, Violation and the destructor all do, and the reset id turns
    // later calls into nothing. Waiting after the signal clears the ended process away.
    void StopServices() {
        if (_services > 0) {
            ::kill(_services, SIGTERM);
            int status = 0;
            ::waitpid(_services, &status, 0);
            _services = -1;
        }
    }

private:

    // A number from 0 to below - 1; below must be positive. The standard fixes this engine's
    // sequence, so the remainder gives the same choices with every library, which
    // std::uniform_int_distribution does not promise.
    int Roll(int below) { return static_cast<int>(_random() % static_cast<std::uint64_t>(below)); }

    // Each run draws its ad network: always filling, filling half the time, or never.
    void ChooseWorld() {
        // The elements of a braced list are evaluated from left to right, so these three draws
        // have a fixed order. The licence starts unaccepted in one run out of four, each tutorial
        // is on in one out of three.
        _world = {"eulaAccepted=" + std::string(Roll(4) == 0 ? "false" : "true"),
                  "showTutorial=" + std::string(Roll(3) == 0 ? "true" : "false"),
                  "showKitchenTutorial=" + std::string(Roll(3) == 0 ? "true" : "false")};
        const char* fill[] = {"1.0", "0.5", "0.0"};
        _world.push_back(std::string("adsSimFillRate=") + fill[Roll(3)]);
        _world.push_back(std::string("adsSimDisplayFailureRate=") + (Roll(3) == 0 ? "0.5" : "0.0"));
        // The caller's settings join the same list, so that the game and the replay both get them.
        for (const auto& s : _options.settings) {
            _world.push_back(s);
        }
    }

    // Spawn and WriteReplayCommand both build on this, which keeps the replay's arguments equal to
    // the run's; only the data folder, the clock and the script differ.
    std::vector<std::string> GameArgs(const std::string& dataDir, const std::string& clock) const {
        std::vector<std::string> args = {_exe,           "--headless", "--data-dir", dataDir, "--seed",
                                         std::to_string(_seed), "--fake-clock", clock};
        for (const auto& s : _world) {
            args.push_back("--setting");
            args.push_back(s);
        }
        return args;
    }

    void WriteReplayCommand() {
        std::ofstream sh(_dir / "replay.sh", std::ios::trunc);
        sh << "#!/bin/sh\n# Replays this chaos run from its start on a fresh data folder; exits non-zero\n"
              "# with the violation when it reproduces.\n";
        // The variable reaches the game through the environment, which a shell that runs the
        // replay later would not have.
        if (const char* fault = std::getenv("SIMMER_TEST_FAULT")) {
            sh << "export SIMMER_TEST_FAULT=" << Quote(fault) << "\n";
        }
        sh << "data=$(mktemp -d)\n";
        if (_servicesMode != "none") {
            sh << "# The run's local services server (" << _servicesMode << "); its answers come in their own\n"
                  "# time, so a violation that hangs on their timing may need a second try.\n"
               << Quote(ServicesBinary()) << " --port " << _servicesPort << " --root "
               << Quote((fs::absolute(_dir) / "services").string()) << " --slow " << _slowSeconds
               << " >/dev/null 2>&1 &\n"
               << "services=$!\ntrap 'kill $services' EXIT\nsleep 0.1\n";
        }
        std::string line;
        for (const auto& a : GameArgs("\"$data\"", ClockStart)) {
            // The data folder is a shell variable here and must stay in double quotes to be
            // expanded; Quote would pass the name itself on as text. All other arguments are
            // quoted.
            line += (line.empty() ? "" : " ") + (a == "\"$data\"" ? a : Quote(a));
        }
        // With a server the shell must stay alive, because exec would replace it and its exit
        // trap, which stops the server, would not run. Absolute paths let the replay start from
        // another folder.
        sh << (_servicesMode != "none" ? "" : "exec ") << line << " --script " << Quote((fs::absolute(_dir) / "replay.script").string())
           << " \"$@\"\n";
        sh.close();
        ::chmod((_dir / "replay.sh").c_str(), 0755);
        std::ofstream settings(_dir / "settings.txt", std::ios::trunc);
        settings << "seed " << _seed << "\nclock " << ClockStart << "\nservices " << _servicesMode
                 << (_slowSeconds > 0 ? fmt::format(" ({} s)", _slowSeconds) : std::string()) << "\n";
        for (const auto& s : _world) {
            settings << "setting " << s << "\n";
        }
    }

    bool Spawn(const std::string& clock) {
        // Each process of a run gets the same data folder, so after a kill the game finds what it
        // had saved. The script name "-" makes it read commands from its standard input.
        auto args = GameArgs((_dir / "data").string(), clock);
        args.push_back("--script");
        args.push_back("-");
        return _child.Start(args, _logPath);
    }

    // Sends one command and reads up to its answer.
    enum class Reply { Ok, Fail, Killed, Gone, Hung };
    Reply Command(const std::string& line) {
        _script << line << "\n";
        // Flushed before sending, so the command that brings the game down is already in the
        // replay.
        _script.flush();
        if (!_child.Send(line)) {
            return Reply::Gone;
        }
        bool timedOut = false;
        // Other output is skipped until an answer comes. The timeout counts anew for each line, so
        // a game that keeps printing is not taken for a hang.
        while (auto text = _child.ReadLine(ReplyTimeoutSeconds, timedOut)) {
            if (*text == "@ok") {
                return Reply::Ok;
            }
            if (text->rfind("@fail ", 0) == 0) {
                _lastReply = text->substr(6);
                return Reply::Fail;
            }
            if (text->rfind("@killed ", 0) == 0) {
                _lastReply = text->substr(8);
                return Reply::Killed;
            }
            if (*text == "@level ended") {
                ++_summary.levelsEnded;
            }
        }
        return timedOut ? Reply::Hung : Reply::Gone;
    }

    // A command whose failure is only the game refusing it (nothing to tap there).
    bool Do(const std::string& line) {
        const Reply reply = Command(line);
        switch (reply) {
            case Reply::Ok:
            case Reply::Fail:
                return true;
            case Reply::Hung:
                return Violation(fmt::format("no answer to \"{}\" within {} s: the game hangs", line,
                                             ReplyTimeoutSeconds));
            case Reply::Killed:
                return true;
            case Reply::Gone:
                break;
        }
        // The output has ended, so the process is waited for first: its status tells how it died,
        // and by then its report is complete in the log.
        const int status = _child.Wait();
        auto report = FindReport(_logPath, _logRead);
        return Violation(fmt::format("after \"{}\" {}{}", line, DescribeStatus(status),
                                     report ? ": " + *report : std::string()));
    }

    bool Act() {
        const int roll = Roll(1000);
        bool ok = true;
        // The divisions turn "one in N" into a share of 1000 rolls. With killEvery 50 and
        // restartEvery 25, rolls 0 to 19 kill, 20 to 59 restart, and the rest play. Values below 1
        // count as 1, which also keeps the division from failing; above 1000 the share is 0.
        if (roll < 1000 / std::max(_options.killEvery, 1)) {
            ok = KillAndRestart();
        } else if (roll < 1000 / std::max(_options.killEvery, 1) + 1000 / std::max(_options.restartEvery, 1)) {
            ++_summary.restarts;
            ok = Do("restart");
            _gameSeconds += 0.0;
        } else {
            ok = PlayerOrWorld(Roll(100));
        }
        if (!ok) {
            return false;
        }
        // The game checks itself after every action, so a broken state is caught at the action
        // that caused it and not many steps later.
        const Reply reply = Command("check");
        if (reply == Reply::Fail) {
            return Violation(_lastReply);
        }
        if (reply != Reply::Ok) {
            return Do("frames 0");  // reports what happened to the game
        }
        return true;
    }

    bool PlayerOrWorld(int roll) {
        // The limits are percentages added up: 45 in 100 tap something, the next 10 tap a random
        // spot, and so on. Without fastTaps, rolls 55 to 61 fall through to the branch that lets
        // time pass, which then gets 25 in 100 instead of 18.
        if (roll < 45) {  // a tap on something that takes it
            return Frames(Roll(4)) && Do(fmt::format("tap-nth {}", Roll(1000)));
        }
        if (roll < 55) {  // a tap anywhere
            return Do(fmt::format("tap {} {}", Roll(1080), Roll(1920)));
        }
        if (roll < 62 && _options.fastTaps) {  // fast repeated taps on one thing, or on one spot
            // The target is drawn once, before the loop, so the repeated taps all go to the same
            // place.
            const int n = Roll(1000);
            const int x = Roll(1080), y = Roll(1920);
            const bool spot = Roll(2) == 0;
            for (int i = 0; i < 2 + Roll(4); ++i) {
                if (!Do(spot ? fmt::format("tap {} {}", x, y) : fmt::format("tap-nth {}", n))) {
                    return false;
                }
            }
            return true;
        }
        if (roll < 80) {  // let animations run a little, or long
            // One time in four this waits 1 to 30 seconds, otherwise it runs 1 to 40 frames.
            return Roll(4) == 0 ? Wait(1 + Roll(30)) : Frames(1 + Roll(40));
        }
        if (roll < 88) {  // the clock jumps
            const int pick = Roll(8);
            const long long jumps[] = {60, 600, 3600, 5 * 3600, 86400, 3 * 86400, 30 * 86400, -3600};
            long long seconds = jumps[pick];
            // Half of the backward jumps go back a day instead of an hour.
            if (pick == 7 && Roll(2) == 0) {
                seconds = -86400;
            }
            // Only forward jumps count as game time, so the hours in the summary do not shrink.
            if (seconds > 0) {
                _gameSeconds += static_cast<double>(seconds);
            }
            // A negative number brings its own sign, a positive one needs it added: "clock +600",
            // "clock -3600".
            return Do(fmt::format("clock {}{}", seconds >= 0 ? "+" : "", seconds));
        }
        if (roll < 93) {  // the app goes to the background and back
            return Do("focus lost") && Frames(Roll(30)) && Do("focus gained");
        }
        // the back button's place (top left) and the close buttons' (top right)
        return Do(Roll(2) == 0 ? "tap 90 150" : "tap 990 150");
    }

    bool Frames(int n) {
        if (n <= 0) {
            return true;
        }
        // Counts 60 frames as a second, so 30 frames add 0.5.
        _gameSeconds += n / 60.0;
        return Do(fmt::format("frames {}", n));
    }

    bool Wait(int seconds) {
        _gameSeconds += seconds;
        return Do(fmt::format("wait {}", seconds));
    }

    bool KillAndRestart() {
        ++_summary.kills;
        const Reply reply = Command("kill");
        if (reply != Reply::Killed) {
            return Violation("the game did not stop at a kill");
        }
        const int status = _child.Wait();
        // The game must have died of SIGKILL; a normal exit or another signal means that it did
        // not stop the way a killed app does.
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            return Violation("at a kill " + DescribeStatus(status));
        }
        if (auto report = FindReport(_logPath, _logRead)) {
            return Violation("sanitizer: " + *report);
        }
        // The kill's answer holds the game's clock at that moment. Starting there keeps time
        // running on over the kill instead of falling back to ClockStart.
        if (!Spawn(_lastReply)) {
            return Violation("the game could not be started again after a kill");
        }
        return true;
    }

    // Returns what the calling action should return: false ends the run, while true after a stop
    // signal lets Play reach its loop check, where outOfTime ends it without a violation.
    bool Violation(const std::string& what) {
        if (Application::StopSignal() != 0) {
            _child.Kill();
            return true;  // the soak was stopped; a game cut short by the same signal is no fault
        }
        ++_summary.violations;
        _script.close();
        const std::string shot = (fs::absolute(_dir) / "last.png").string();
        // After a failed check or a hang the process still exists and can be asked for a last
        // picture. After a crash it has already been waited for, and Running is false.
        if (_child.Running()) {
            Command("screenshot " + shot);
            _child.Kill();
        }
        // The screenshot line is not part of the replay.
        {
            std::ifstream in(_dir / "replay.script");
            std::stringstream text;
            std::string line;
            while (std::getline(in, line)) {
                if (line != "screenshot " + shot) {
                    text << line << "\n";
                }
            }
            in.close();
            std::ofstream(_dir / "replay.script", std::ios::trunc) << text.str();
        }
        StopServices();
        std::ofstream(_dir / "violation.txt", std::ios::trunc) << what << "\n";
        std::fprintf(stderr, "chaos: violation (seed %llu): %s\nchaos: replay with %s\n",
                     static_cast<unsigned long long>(_seed), what.c_str(), (_dir / "replay.sh").c_str());
        return false;
    }

public:
    // An estimate of the time played, from frames, waits and forward clock jumps; RunChaos adds it
    // up over the runs.
    double _gameSeconds = 0.0;
};

}  // namespace

// Returns 0 without violations, 1 after one, and 2 when the output folder cannot be made.
int RunChaos(const ChaosOptions& options, const char* argv0) {
    const std::string exe = SelfPath(argv0);
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "chaos: cannot make the folder \"%s\"\n", options.outDir.c_str());
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    // Ctrl-C or SIGTERM end the soak early, with its summary line.
    Application::InstallStopSignals();
    const auto start = SteadyClock::now();
    // A given number of actions wins; with only minutes given, -1 stands for no limit on actions;
    // with neither, 2000 actions are played. If both are given, whichever runs out first ends the
    // soak.
    const long long budget = options.actions > 0 ? options.actions : (options.minutes > 0.0 ? -1 : 2000);
    const auto outOfTime = [&] {
        return Application::StopSignal() != 0 || (options.minutes > 0.0 &&
               std::chrono::duration<double>(SteadyClock::now() - start).count() > options.minutes * 60.0);
    };
    ChaosSummary summary;
    double gameSeconds = 0.0;
    bool clean = true;
    for (std::uint64_t seed = options.seed; clean; ++seed) {
        // With a budget of 2000 and 300 actions a run, six full runs leave 200 for a seventh, and
        // then the loop ends.
        const long long left = budget < 0 ? options.runActions : budget - summary.actions;
        if (left <= 0 || outOfTime()) {
            break;
        }
        const fs::path dir = fs::path(options.outDir) / fmt::format("seed-{}", seed);
        ChaosRun run(options, exe, seed, dir, summary);
        clean = run.Play(std::min(left, options.runActions), outOfTime);
        gameSeconds += run._gameSeconds;
        if (clean) {
            fs::remove_all(dir, ec);  // only a failing run's folder is kept
        } else if (!options.quiet) {
            std::fprintf(stderr, "chaos: the failing run is in %s\n", dir.c_str());
        }
    }
    summary.gameHours = gameSeconds / 3600.0;
    const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
    std::printf("chaos: %lld actions, %.1f game hours, %lld restarts, %lld kills, %lld levels ended, %lld violations "
                "(%.0f s)\n",
                summary.actions, summary.gameHours, summary.restarts, summary.kills, summary.levelsEnded,
                summary.violations, wall);
    return summary.violations == 0 ? 0 : 1;
}

}  // namespace simmer
