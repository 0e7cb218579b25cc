#pragma once
// How one run of the game is set up: from the command line for the binary, from code for tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "utilities/DateTime.h"
#include "utilities/Log.h"

namespace simmer {

class Application;
struct PlatformServices;

struct AppConfig {
    std::optional<std::string> dataDir;  // default: the XDG data folder
    std::optional<std::uint64_t> seed;   // default: from the clock
    bool headless = false;
    int frames = -1;         // quit after this many frames; -1 runs until quit
    std::string screenshot;  // PNG of the last frame
    std::string script;      // "-": commands one a line from standard input, each answered
    std::string recordPath;  // --record: the session's input is written here as a script
    std::optional<DateTime> fakeClockStart;  // the wall clock starts here and follows game time
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;
    std::string profile;
    std::vector<std::pair<std::string, std::string>> settingOverrides;
    LogLevel logLevel = LogLevel::Info;
    std::string assetsDir;    // default: found next to the binary or in the source tree
    int autoplayLevels = -1;  // --autoplay N
    bool autoplayAds = false;
    bool autoplayPowerUps = true;
    bool demo = false;         // --demo: the engine demo scene instead of the game
    bool batterySave = false;  // --battery-save: the loop runs at the battery-save rate
    bool gpuWindow = false;    // --gpu: the window is drawn by SDL's renderer, not the game's blitters

    // Measurement runs (bench drivers): "first-frame" and "input-ready" lines with the monotonic
    // clock in nanoseconds, appended to this file as they happen.
    std::string marksPath;
    // Measurement runs: the loading screen's minimum time is left out, so start-up costs show.
    bool skipLoadingMinimum = false;

    // Script commands the game adds (check, tap-nth): the verb and its arguments; false with the
    // reason when the command fails. Unset: such commands fail.
    std::function<bool(Application&, const std::vector<std::string>&, std::string&)> scriptExtension;

    // Tests: headless frames are drawn (and left undrawn when still) as a window's are.
    bool drawHeadless = false;
    // Tests: a frame judged the same as the last drawn one is drawn anyway and compared with it
    // pixel for pixel; every difference is logged as an error and counted (Application::StaleFrames).
    bool checkStillFrames = false;
    // Tests: no window, no sound card, no network; a fake clock even without fakeClock text.
    bool testMode = false;
    // Tests: replace services after the defaults are made (fakes for HTTP and the like).
    std::function<void(PlatformServices&)> customizeServices;
};

}  // namespace simmer
