/*
 * Builds the platform services of one run, keeps ownership of them and lends them out as raw
 * pointers in PlatformServices. Create works in dependency order: clock, data folder, assets and
 * settings, log, preferences, network, renderer, audio, then the small services, and it stops with
 * a message at the first one the run cannot do without. A headless or test run is treated as
 * quiet, which decides the clock, the renderer and the audio. Release takes things down in an
 * order that lets each service go before what it was built on.
 */
#include "platform/app/DesktopServices.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Reachability.h"
#ifdef __EMSCRIPTEN__
#include "platform/net/web/FetchHttpClient.h"
#include "platform/net/web/WebReachability.h"
#else
#include "platform/net/CurlHttpClient.h"
#endif
#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlWindowEvents.h"
#include "platform/services/DesktopServicesImpl.h"
#include "platform/services/analytics/DesktopFirebaseApp.h"
#include "platform/services/analytics/IFacebookClient.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/LogFileSink.h"
#include "platform/storage/SqlitePreferences.h"

namespace simmer {

// The owner behind the raw pointers in PlatformServices, so those pointers are good only until
// Release. The clocks come first and Release leaves them alone: they are destroyed last, together
// with this struct. The log sink is shared because Log is handed it as well.
struct DesktopServices::Owned {
    std::unique_ptr<SystemWallClock> systemClock;
    std::unique_ptr<FakeWallClock> fakeClock;
    std::unique_ptr<DataFolder> dataFolder;
    std::unique_ptr<AssetFolder> assets;
    std::shared_ptr<LogFileSink> logSink;
    std::unique_ptr<SqlitePreferences> prefs;
    std::unique_ptr<IHttpClient> http;
    std::unique_ptr<IReachability> reachability;
    std::unique_ptr<IAudioDevice> audio;
    bool audioHeld = false;  // our own start of SDL audio, stopped in Release()
    std::unique_ptr<IVibrator> vibrator;
    std::unique_ptr<IScreenService> screen;
    std::unique_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<ILocalNotifications> notifications;
    std::unique_ptr<IInstallReferrer> installReferrer;
    std::unique_ptr<IFirebaseApp> firebase;
    std::unique_ptr<IFacebookClient> facebook;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlWindowEvents> windowEvents;
};

DesktopServices::DesktopServices() : _owned(std::make_unique<Owned>()) {}
// A Release that already ran does no harm here: resetting an empty pointer does nothing and
// audioHeld is cleared on first use. The same holds after a Create that stopped halfway.
DesktopServices::~DesktopServices() {
    Release();
}

// Null until Create has chosen a fake clock, and null for the whole run when it chose the system
// clock.
FakeWallClock* DesktopServices::FakeClock() const {
    return _owned->fakeClock.get();
}

// Layers three sources in order: the file, then the profile, then the single overrides, so an
// override is applied on top of what the profile set. The settings are changed in place; after a
// failure they may hold the earlier layers and must not be used as complete.
bool LoadSettings(const std::string& assetsRoot, const AppConfig& config, Settings& settings, std::string& error) {
    AssetFolder assets(assetsRoot);
    const auto text = assets.ReadText("settings.json");
    if (!text) {
        error = fmt::format("cannot read {}/settings.json: the game's assets are missing or unreadable", assetsRoot);
        return false;
    }
    std::string why;
    if (!settings.LoadFromText(*text, &why)) {
        error = fmt::format("{}/settings.json: {}", assetsRoot, why);
        return false;
    }
    if (!config.profile.empty() && !settings.ApplyProfile(config.profile, &why)) {
        error = why;
        return false;
    }
    for (const auto& [name, value] : config.settingOverrides) {
        if (!settings.Override(name, value, &why)) {
            error = why;
            return false;
        }
    }
    return true;
}

bool DesktopServices::Create(const AppConfig& config, MainThreadQueue& mainThread, GameTime& time, Settings& settings,
                             PlatformServices& out, std::string& error) {
    Owned& o = *_owned;
    const bool quiet = config.headless || config.testMode;

    // Clock first: the log and everything after it may stamp times.
    if (quiet || config.fakeClockStart) {
        // A windowed run gets a fake clock too when a start time is given. Without one, a quiet
        // run starts its fake clock at the current system time.
        o.fakeClock = std::make_unique<FakeWallClock>(config.fakeClockStart.value_or(SystemWallClock().Now()));
        out.clock = o.fakeClock.get();
    } else {
        o.systemClock = std::make_unique<SystemWallClock>();
        out.clock = o.systemClock.get();
    }

    const std::string dataPath = DataFolder::ResolvePath(config.dataDir.value_or(""));
    o.dataFolder = DataFolder::Open(dataPath, error);
    if (!o.dataFolder) {
        error = fmt::format("{} (choose another folder with --data-dir DIR)", error);
        return false;
    }
    out.dataFolder = o.dataFolder.get();

    std::string assetsRoot = config.assetsDir;
    if (assetsRoot.empty()) {
        // The search runs only when no folder was configured; a configured folder that turns out
        // wrong is reported by LoadSettings and not replaced by a found one.
        const auto found = AssetFolder::FindDefaultAssetRoot();
        if (!found) {
            error = "cannot find the game's assets folder: pass --assets DIR or set SIMMER_ASSETS";
            return false;
        }
        assetsRoot = *found;
    }
    o.assets = std::make_unique<AssetFolder>(assetsRoot);
    out.assets = o.assets.get();
    if (!LoadSettings(assetsRoot, config, settings, error)) {
        return false;
    }

    std::string logError;
    // The size limit comes from the settings, so the log file cannot open before they are loaded.
    // A log that fails to open costs a warning, not the start.
    o.logSink =
        LogFileSink::Open(o.dataFolder->PathOf(LogFileSink::FileName), logError,
                          static_cast<std::size_t>(settings.GetInt("logMaxBytes", LogFileSink::DefaultMaxBytes)));
    if (o.logSink) {
        Log::AddSink(o.logSink);
    } else {
        Log::Warning(logError);
    }

    // A damaged store is moved aside and replaced by a fresh one, so only a store that cannot be
    // created at all stops the start (the folder itself was found writable above).
    SqlitePreferences::Options prefsOptions;
    // Taken from the run's own clock, so with a fake clock the stamp follows the fake time.
    prefsOptions.damagedStamp = FileStamp(out.clock->Now());
    o.prefs = std::make_unique<SqlitePreferences>(o.dataFolder->PathOf(SqlitePreferences::FileName), prefsOptions);
    if (!o.prefs->Open()) {
        error = fmt::format("cannot open the preferences store {}: {} (choose another data folder with --data-dir DIR)",
                            o.dataFolder->PathOf(SqlitePreferences::FileName), o.prefs->LastOpenError());
        return false;
    }
    out.prefs = o.prefs.get();

    // Depends on testMode alone, not on quiet: a headless run outside test mode talks to the real
    // network.
    if (config.testMode) {
        o.http = std::make_unique<FakeHttpClient>(mainThread);
        o.reachability = std::make_unique<FakeReachability>();
    } else {
#ifdef __EMSCRIPTEN__
        o.http = std::make_unique<FetchHttpClient>(mainThread);
        o.reachability = std::make_unique<WebReachability>();
#else
        o.http = std::make_unique<CurlHttpClient>(mainThread);
        o.reachability = std::make_unique<DesktopReachability>();
#endif
    }
    out.http = o.http.get();
    out.reachability = o.reachability.get();

    if (quiet) {
        // Offscreen output is 1080 by 1920 unless a window size was given explicitly; the
        // configured width and height are otherwise ignored here.
        o.renderer = SdlRenderer::CreateOffscreen(config.windowSizeGiven ? config.windowWidth : 1080,
                                                  config.windowSizeGiven ? config.windowHeight : 1920, error);
    } else {
        RendererOptions options;
        options.gpuWindow = config.gpuWindow;
        o.renderer = SdlRenderer::CreateWindowed(config.windowWidth, config.windowHeight, error, options);
        if (!o.renderer) {
            error += " (run with --headless to play without a display)";
        }
    }
    // Covers both branches; the error text was already filled by the failed creation.
    if (!o.renderer) {
        return false;
    }
    out.renderer = o.renderer.get();
    if (!quiet) {
        // Built on a reference to the renderer, so it is made after it and must be released before
        // it.
        o.windowEvents = std::make_unique<SdlWindowEvents>(*o.renderer);
    }

    if (!quiet) {
        // Stopping SDL audio joins its device-watching thread, which sleeps in 0.1 s steps: a
        // device that fails to open would cost start-up that wait. Holding the subsystem for the
        // whole run moves the stop to the quit.
        o.audioHeld = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        std::string audioError;
        o.audio = SdlAudioDevice::Open(*o.assets, audioError);
        if (!o.audio) {
            Log::Warning(fmt::format("No sound: {}", audioError));
        }
    }
    // Reached with no device in quiet runs and when opening the real one failed, so out.audio is
    // set either way. The silent device receives the address of the game time, which therefore has
    // to outlive it.
    if (!o.audio) {
        o.audio = std::make_unique<SilentAudioDevice>(*o.assets, &time);
    }
    out.audio = o.audio.get();

    o.vibrator = std::make_unique<DesktopVibrator>();
    o.screen = std::make_unique<DesktopScreenService>();
    o.urlOpener = std::make_unique<DesktopUrlOpener>(!quiet);
    o.notifications = std::make_unique<DesktopNotifications>();
    o.installReferrer = std::make_unique<DesktopInstallReferrer>(mainThread);
    out.vibrator = o.vibrator.get();
    out.screen = o.screen.get();
    out.urlOpener = o.urlOpener.get();
    out.notifications = o.notifications.get();
    out.installReferrer = o.installReferrer.get();
    o.firebase = std::make_unique<DesktopFirebaseApp>(mainThread);
    out.firebase = o.firebase.get();
    o.facebook = std::make_unique<DesktopFacebookClient>();
    out.facebook = o.facebook.get();
    return true;
}

// Replaces the whole of `events` in a windowed run. Otherwise, and after Release, it leaves the
// argument untouched, so the caller should pass in an empty one.
void DesktopServices::PollEvents(AppEvents& events) {
    if (_owned->windowEvents) {
        events = _owned->windowEvents->Poll();
    }
}

// The pointers handed out through PlatformServices are not cleared here, so nothing may use them
// afterwards, except the clock, which stays alive until this object is destroyed.
void DesktopServices::Release() {
    Owned& o = *_owned;
    o.windowEvents.reset();
    o.facebook.reset();
    o.firebase.reset();
    o.installReferrer.reset();
    o.notifications.reset();
    o.urlOpener.reset();
    o.screen.reset();
    o.vibrator.reset();
    o.audio.reset();
    // Comes after the device is gone, and clearing the flag keeps a second Release from stopping
    // the subsystem twice.
    if (o.audioHeld) {
        o.audioHeld = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    o.http.reset();  // joins the worker before the queue it posts to can go
    o.reachability.reset();
    if (o.prefs) {
        o.prefs->Flush();
        o.prefs.reset();
    }
    o.renderer.reset();
    // Taken out late so that messages logged while the services above shut down can still reach
    // the file.
    if (o.logSink) {
        Log::RemoveSink(o.logSink);
        o.logSink.reset();
    }
    // The audio device was built on this folder, so it can go only after the audio.
    o.assets.reset();
    o.dataFolder.reset();
}

}  // namespace simmer
