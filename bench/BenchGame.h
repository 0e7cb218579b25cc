#pragma once
// The whole game booted in this process for the measurements that need it: a temporary data
// folder, a fake wall clock, a seeded random source, silent audio, the scripted network, and the
// offscreen renderer at the phone's 1080 x 1920, drawing every frame as a phone does.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MobileTools/SDK/Applovin/AdvertisementModule.h"
#include "platform/app/Application.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/SimmerGame.h"
#include "utilities/Log.h"

namespace simmer::bench {

constexpr float FrameSeconds = Application::HeadlessFrameSeconds;

// Resident set size of this process now, from /proc (bytes).
inline long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE));
}

// Peak resident set size so far, from /proc (bytes).
inline long long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

class BenchGame {
public:
    struct Options {
        std::uint64_t seed = 7;
        int autoplayLevels = -1;
        int width = 1080;
        int height = 1920;
    };

    explicit BenchGame(Options options) : _options(options) {
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _dir = pattern;
    }
    ~BenchGame() {
        if (_app) {
            _app->Shutdown();
            _app.reset();
        }
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool Boot(std::string& error) {
        AppConfig config;
        config.testMode = true;
        config.headless = false;  // draw every frame, not only the looked-at ones
        config.dataDir = _dir;
        config.seed = _options.seed;
        config.fakeClockStart =
            DateTime::FromCivil({2026, 3, 2, 10, 0, 0}, DateTimeKind::Local, DateTime::TicksPerHour);
        config.windowWidth = _options.width;
        config.windowHeight = _options.height;
        config.windowSizeGiven = true;
        config.autoplayLevels = _options.autoplayLevels;
        config.logLevel = LogLevel::Error;
        _app = std::make_unique<Application>(config);
        SimmerGameOptions game;
        game.data.showTutorial = false;
        game.makeAdsModule = [] { return std::make_unique<AdvertisementModule>(); };
        return _app->Start(MakeSimmerGame(std::move(game)), error);
    }

    // Frames until the main menu takes taps; false when it never does.
    bool RunToMenu(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            _app->Frame(FrameSeconds);
            if (_app->Game()->TakesInput()) {
                return true;
            }
        }
        return false;
    }

    Application& App() { return *_app; }
    SimmerGame& Game() { return static_cast<SimmerGame&>(*_app->Game()); }
    GameController& Flow() { return *Game().Scene()->Game(); }
    LevelController& Level() { return *Game().Scene()->Level(); }
    const std::string& DataDir() const { return _dir; }

private:
    Options _options;
    std::string _dir;
    std::unique_ptr<Application> _app;
};

// Sends stdout to /dev/null while alive: the built-in player prints a line per level.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        _saved = ::dup(STDOUT_FILENO);
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout); null == nullptr) {
            _saved = -1;
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (_saved >= 0) {
            ::dup2(_saved, STDOUT_FILENO);
            ::close(_saved);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int _saved = -1;
};

// Nearest-rank percentile of `samples` (sorted in place); q in [0, 1].
template <class T>
T Percentile(std::vector<T>& samples, double q) {
    if (samples.empty()) {
        return T{};
    }
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::max(0.0, q * static_cast<double>(samples.size()) - 1e-9));
    return samples[std::min(rank, samples.size() - 1)];
}

}  // namespace simmer::bench
