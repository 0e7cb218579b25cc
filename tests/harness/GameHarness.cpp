/*
 * Runs the whole game inside a test process and drives it through an Application that each boot
 * builds anew from the same Options. Boot() turns those options into an AppConfig, and Shutdown()
 * notes the fake clock's time before dropping the app, so Restart() carries on from that time in
 * the same temporary folder. The frame, tap and clock calls forward to the running app and need a
 * Boot() before them, since they use _app without a check. Calls that can fail leave their reason
 * in _error, which LastError() returns. The folder lives as long as the harness, not the app.
 */
#include "harness/GameHarness.h"

#include <cstdlib>
#include <filesystem>

#include "core/GameFactory.h"
#include "platform/core/Clock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "puzzle/data/LevelAssetLoader.h"

namespace simmer {

namespace {
// mkdtemp replaces the six X characters in place and creates the folder, so the pattern has to be
// a writable string. On failure the result is empty, which the destructor tests before it removes
// anything.
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "simmer-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}
}  // namespace

// The one-hour offset is passed in, so the start time does not come from the test machine's time
// zone.
DateTime GameHarness::DefaultClockStart() {
    CivilTime c;
    c.year = 2026;
    c.month = 3;
    c.day = 2;
    c.hour = 10;
    return DateTime::FromCivil(c, DateTimeKind::Local, DateTime::TicksPerHour);
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : _options(std::move(options)), _dataDir(MakeTempDir()) {}

// The app has to be gone before its data folder is deleted. The error_code overload keeps a failed
// removal from throwing out of the destructor.
GameHarness::~GameHarness() {
    Shutdown();
    if (!_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
}

bool GameHarness::Boot() {
    // A test boots the game again and again on the same level files; parsing them once per process
    // is enough (a changed file is parsed again).
    LevelAssetLoader::KeepParsedLevels(true);
    AppConfig config;
    config.testMode = true;
    config.headless = true;
    config.dataDir = _dataDir;
    config.seed = _options.seed;
    // The time saved by the last Shutdown() wins over the configured start, so a second boot does
    // not jump back to the first one's beginning.
    config.fakeClockStart = _clockAtShutdown ? _clockAtShutdown : _options.clockStart.value_or(DefaultClockStart());
    // Tests start past the licence popup and without the kitchen tutorial's locked menu unless they
    // ask for them with eulaAccepted=false or showKitchenTutorial=true.
    config.settingOverrides = {{"eulaAccepted", "true"}, {"showKitchenTutorial", "false"}};
    // Appended rather than merged: a key the test also sets is in the list twice, with the default
    // first.
    config.settingOverrides.insert(config.settingOverrides.end(), _options.settings.begin(), _options.settings.end());
    config.customizeServices = _options.customizeServices;
    config.windowWidth = _options.width;
    config.windowHeight = _options.height;
    config.windowSizeGiven = true;
    config.autoplayLevels = _options.autoplayLevels;
    config.autoplayAds = _options.autoplayAds;
    config.skipLoadingMinimum = _options.skipLoadingMinimum;
    // Comparing still frames needs them drawn, so either option turns headless drawing on.
    config.drawHeadless = _options.drawEveryFrame || _options.checkStillFrames;
    config.checkStillFrames = _options.checkStillFrames;
    _app = std::make_unique<Application>(config);
    auto game = _options.game ? _options.game() : MakeGame(config);
    _error.clear();
    // A failed start keeps _app, so the next Shutdown() or the destructor still tears it down.
    if (!_app->Start(std::move(game), _error)) {
        return false;
    }
    return true;
}

void GameHarness::Shutdown() {
    if (_app) {
        if (_app->FakeClock() != nullptr) {
            _clockAtShutdown = _app->FakeClock()->Now();
        }
        _app->Shutdown();
        _app.reset();
    }
}

bool GameHarness::Restart() {
    Shutdown();
    return Boot();
}

void GameHarness::Frames(int count) {
    // The run's error stays local, so LastError() keeps the reason of an earlier tap or boot.
    std::string error;
    _app->RunFrames(count, error);
}

void GameHarness::Seconds(double seconds) {
    std::string error;
    _app->RunSeconds(seconds, error);
}

bool GameHarness::Tap(Vec2 reference) {
    return _app->TapReference(reference.x, reference.y, _error);
}

bool GameHarness::TapUI(const std::string& name) {
    return _app->TapUI(name, _error);
}

bool GameHarness::TapTile(int x, int y, int layer) {
    return _app->TapTile(x, y, layer, _error);
}

// Press and release are both queued before the single frame that handles them. The result is true
// whatever the tap lands on, so a test has to check the effect itself.
bool GameHarness::TapObject(const GameObject& object) {
    const Vec2 pixels = _app->WorldCamera().WorldToScreen(object.GetTransform().Position().XY());
    _app->InjectPointer({0, PointerPhase::Down, pixels});
    _app->InjectPointer({0, PointerPhase::Up, pixels});
    Frames(1);
    return true;
}

void GameHarness::JumpClock(double seconds) {
    _app->JumpClock(seconds, _error);
}

bool GameHarness::Screenshot(const std::string& path) {
    return _app->Screenshot(path, _error);
}

bool GameHarness::RunScript(const std::string& text) {
    auto script = Script::Parse(text, _error);
    if (!script) {
        return false;
    }
    // The script object outlives the app: after a restart the same script runs on, and _app is
    // read again because Restart() has replaced it.
    while (true) {
        const auto result = script->Run(*_app, _error);
        if (result == Script::StepResult::Restart) {
            if (!Restart()) {
                return false;
            }
            continue;
        }
        if (result == Script::StepResult::Kill) {
            _error = "kill ends a process: run the script with the game binary";
            return false;
        }
        return result != Script::StepResult::Failed;
    }
}

}  // namespace simmer
