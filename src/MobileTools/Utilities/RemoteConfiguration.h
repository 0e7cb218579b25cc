#pragma once
// Every remote-configuration source of the desktop game, made from the build settings and started
// in the documented order of writers: the CSV sheet, then the remote values service, then the
// remote config and acquisition channel (the Firebase start-up). Lives for the whole run.
#include <memory>

#include "MobileTools/GameVersionCheck/VersionCheck.h"
#include "MobileTools/SDK/ByteBrew/ByteBrewRemoteConfig.h"
#include "MobileTools/SDK/Firebase/FirebaseRemoteConfig.h"
#include "MobileTools/SDK/Firebase/FirebaseUserSource.h"
#include "MobileTools/Utilities/ConfigDownloader.h"
#include "MobileTools/Utilities/DiagnosticsLabels.h"
#include "MobileTools/Utilities/RemoteConfigEvents.h"
#include "platform/services/remote/IAttributionSource.h"
#include "platform/services/remote/IRemoteConfig.h"
#include "platform/services/remote/IRemoteValues.h"

namespace simmer {

class Settings;
class UIElement;

class RemoteConfiguration {
public:
    struct Sources {
        std::unique_ptr<IRemoteDocument> sheet;
        std::unique_ptr<IRemoteValues> values;
        std::unique_ptr<IRemoteConfig> config;
        std::unique_ptr<IAttributionSource> attribution;
    };

    // The desktop sources at the addresses of "csvURL", "remoteValuesUrl", "remoteConfigUrl" and
    // "attributionUrl" (http(s) or a local file; empty means no answer).
    static Sources DesktopSources(const Settings& settings);

    // `popupParent` holds the update popup (none when null).
    RemoteConfiguration(Sources sources, const Settings& settings, UIElement* popupParent);
    ~RemoteConfiguration();

    void Start();

    RemoteConfigEvents events;
    DiagnosticsLabels labels;
    VersionCheck versionCheck;
    ConfigDownloader configDownloader;
    ByteBrewRemoteConfig byteBrew;
    FirebaseRemoteConfig firebaseRemoteConfig;
    FirebaseUserSource firebaseUserSource;

private:
    Sources _sources;
    Subscription _userProperty;
};

}  // namespace simmer
