// Whole-process measurements of the game binary: start-up (process start to the first drawn frame
// and to the first main-menu frame that takes taps, the loading minimum left out) and the CPU use
// of a window resting on the main menu, and how much faster than real time the headless bot plays
// levels. Prints one "name value" line per figure.
//   simmer-measure startup SIMMER RUNS
//   simmer-measure idle SIMMER SECONDS [--battery-save]
//   simmer-measure autoplay SIMMER LEVELS
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "simmer-measure-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

pid_t Spawn(std::vector<std::string> args, const std::string& out = "/dev/null") {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::map<std::string, long long> ReadMarks(const std::string& path) {
    std::map<std::string, long long> marks;
    std::ifstream in(path);
    std::string name;
    long long ns = 0;
    while (in >> name >> ns) {
        marks.emplace(name, ns);
    }
    return marks;
}

// User plus system CPU time of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const auto space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) {
            break;
        }
        at = space + 1;
    }
    // Fields after the name: state is [0], utime [11], stime [12].
    if (fields.size() < 13) {
        return 0.0;
    }
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A returning player: the licence accepted and the first-level lesson done, so the game opens on
// the main menu (a first start shows the licence over it, and the lesson starts a level).
const std::vector<std::string> ReturningPlayer{"--setting", "eulaAccepted=true", "--setting", "showTutorial=false"};

std::vector<std::string> Args(std::vector<std::string> args) {
    args.insert(args.end(), ReturningPlayer.begin(), ReturningPlayer.end());
    return args;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

int Startup(const std::string& simmer, int runs) {
    std::vector<double> first, ready;
    for (int i = 0; i < runs; ++i) {
        const std::string dir = TempDir();
        const std::string marks = dir + "/marks";
        // A returning player: the second start is measured, on the data the first one left.
        for (int pass = 0; pass < 2; ++pass) {
            std::filesystem::remove(marks);
            const long long began = NowNs();
            const pid_t pid = Spawn(Args({simmer, "--data-dir", dir, "--seed", "7", "--marks", marks,
                                          "--no-loading-minimum", "--frames", "120"}));
            int status = 0;
            if (pid < 0 || waitpid(pid, &status, 0) < 0) {
                std::fprintf(stderr, "simmer-measure: could not run %s\n", simmer.c_str());
                return 1;
            }
            const auto m = ReadMarks(marks);
            if (pass == 1 && m.count("first-frame") && m.count("input-ready")) {
                first.push_back((m.at("first-frame") - began) / 1e6);
                ready.push_back((m.at("input-ready") - began) / 1e6);
            }
        }
        std::filesystem::remove_all(dir);
    }
    if (first.empty()) {
        std::fprintf(stderr, "simmer-measure: the game never marked its first frame and menu\n");
        return 1;
    }
    std::printf("startup_first_frame_ms %.1f\nstartup_menu_ready_ms %.1f\nstartup_runs %zu\n", Median(first),
                Median(ready), first.size());
    return 0;
}

int Idle(const std::string& simmer, double seconds, bool batterySave) {
    const std::string dir = TempDir();
    const std::string marks = dir + "/marks";
    std::vector<std::string> args = Args({simmer, "--data-dir", dir, "--seed", "7", "--marks", marks});
    if (batterySave) {
        args.push_back("--battery-save");
    }
    const pid_t pid = Spawn(args);
    if (pid < 0) {
        return 1;
    }
    // Wait for the menu, let the loading screen's fade finish, then count.
    bool ready = false;
    for (int i = 0; i < 200 && !ready; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready = ReadMarks(marks).count("input-ready") != 0;
    }
    if (!ready) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(dir);
        std::fprintf(stderr, "simmer-measure: the main menu never took taps\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double cpu0 = CpuSeconds(pid);
    const long long t0 = NowNs();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu1 = CpuSeconds(pid);
    const long long t1 = NowNs();
    ::kill(pid, SIGTERM);  // SDL turns it into a quit; the game writes and leaves
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(dir);
    std::printf("idle_%s_cpu_percent %.1f\n", batterySave ? "battery_save" : "display_rate",
                100.0 * (cpu1 - cpu0) / ((t1 - t0) / 1e9));
    return 0;
}

// The bot plays LEVELS levels headless on the fake clock, as fast as the machine lets it. Game time
// is the frames run (1/60 s each, marked by the game as it ends); wall time is the whole run. Three
// minutes of game time a level at most: a bot left waiting for lives ends with the levels it played.
int Autoplay(const std::string& simmer, int levels) {
    const std::string dir = TempDir();
    const std::string marks = dir + "/marks", out = dir + "/out";
    const long long began = NowNs();
    const pid_t pid = Spawn({simmer, "--headless", "--autoplay", std::to_string(levels), "--seed", "7", "--log-level",
                             "error", "--fake-clock", "2026-03-02T10:00:00.0000000+01:00", "--data-dir", dir,
                             "--marks", marks, "--frames", std::to_string(levels * 3 * 60 * 60)},
                            out);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) {
        std::fprintf(stderr, "simmer-measure: could not run %s\n", simmer.c_str());
        std::filesystem::remove_all(dir);
        return 1;
    }
    const double wall = (NowNs() - began) / 1e9;
    const auto m = ReadMarks(marks);
    int played = 0;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        played += line.rfind("level ", 0) == 0 ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || m.count("frames") == 0 || played == 0 || wall <= 0) {
        std::fprintf(stderr, "simmer-measure: the headless autoplay did not finish its levels\n");
        return 1;
    }
    const double gameSeconds = static_cast<double>(m.at("frames")) / 60.0;
    std::printf("autoplay_levels %d\nautoplay_wall_s %.1f\nautoplay_levels_per_minute %.1f\n"
                "autoplay_times_real_time %.1f\nautoplay_wall_per_game_second %.4f\n",
                played, wall, 60.0 * played / wall, gameSeconds / wall, wall / gameSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() >= 3 && a[0] == "startup") {
        return Startup(a[1], std::max(1, std::atoi(a[2].c_str())));
    }
    if (a.size() >= 3 && a[0] == "idle") {
        return Idle(a[1], std::atof(a[2].c_str()), a.size() > 3 && a[3] == "--battery-save");
    }
    if (a.size() >= 3 && a[0] == "autoplay") {
        return Autoplay(a[1], std::max(1, std::atoi(a[2].c_str())));
    }
    std::fprintf(stderr,
                 "usage: simmer-measure startup SIMMER RUNS | idle SIMMER SECONDS [--battery-save] | "
                 "autoplay SIMMER LEVELS\n");
    return 2;
}
