#pragma once
// Owns the concrete platform services of one run and fills PlatformServices with them: the desktop
// ones for the game, the quiet ones (offscreen renderer, silent audio, fake clock and network) for
// headless and test runs.
#include <memory>
#include <string>

#include "platform/app/AppConfig.h"
#include "platform/core/Input.h"

namespace simmer {

struct PlatformServices;
class MainThreadQueue;
struct GameTime;
class Settings;
class FakeWallClock;
class ILogSink;

class DesktopServices {
public:
    DesktopServices();
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    bool Create(const AppConfig& config, MainThreadQueue& mainThread, GameTime& time, Settings& settings,
                PlatformServices& out, std::string& error);
    // Window events in a windowed run; nothing headless.
    void PollEvents(AppEvents& events);
    // Frames per second the window loop aims for; 0 leaves pacing to vsync.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
    FakeWallClock* FakeClock() const;
    // Releases every service; writes nothing.
    void Release();

private:
    struct Owned;
    std::unique_ptr<Owned> _owned;
    int _targetFrameRate = 60;
};

// Reads assets/settings.json (from `assetsRoot`), applies the profile and the overrides.
bool LoadSettings(const std::string& assetsRoot, const AppConfig& config, Settings& settings, std::string& error);

}  // namespace simmer
