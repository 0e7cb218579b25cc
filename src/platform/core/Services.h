#pragma once
// The one place where the game gets its engine and outside services. The application fills it at
// start-up with the desktop implementations; tests fill it with fakes. Game code reaches it through
// Services(); nothing else holds a service globally.
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "utilities/GameTime.h"
#include "utilities/MainThreadQueue.h"
#include "utilities/Random.h"

namespace simmer {

class IPreferences;
class IDataFolder;
class IAssets;
class IHttpClient;
class IReachability;
class IAudioDevice;
class IVibrator;
class IScreenService;
class IUrlOpener;
class ILocalNotifications;
class IInstallReferrer;
class IFirebaseApp;
class IFacebookClient;
class IRenderer;
class Shapes;
class Settings;
class TweenEngine;
class RoutineRunner;
class UpdateFanout;

struct PlatformServices {
    GameTime* time = nullptr;
    IWallClock* clock = nullptr;
    Random* random = nullptr;
    MainThreadQueue* mainThread = nullptr;
    Settings* settings = nullptr;

    IPreferences* prefs = nullptr;
    IDataFolder* dataFolder = nullptr;
    IAssets* assets = nullptr;
    IHttpClient* http = nullptr;
    IReachability* reachability = nullptr;
    IAudioDevice* audio = nullptr;
    IVibrator* vibrator = nullptr;
    IScreenService* screen = nullptr;
    IUrlOpener* urlOpener = nullptr;
    ILocalNotifications* notifications = nullptr;
    IInstallReferrer* installReferrer = nullptr;
    IFirebaseApp* firebase = nullptr;
    IFacebookClient* facebook = nullptr;
    IRenderer* renderer = nullptr;
    Shapes* shapes = nullptr;  // cached drawn pieces (rounded panels, discs) of the renderer

    TweenEngine* tweens = nullptr;
    RoutineRunner* routines = nullptr;
    UpdateFanout* updates = nullptr;
};

// The services of the running game. Aborts with a message when none are installed.
PlatformServices& Services();
bool HasServices();
// Installs (or with nullptr removes) the running game's services.
void SetServices(PlatformServices* services);

}  // namespace simmer
