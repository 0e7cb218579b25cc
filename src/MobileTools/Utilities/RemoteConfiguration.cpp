/*
 * Builds document-backed sources from addresses in the settings, hands each to the component that
 * reads it, and starts those components in a fixed order. The sheet belongs to its downloader,
 * while the other sources stay owned here and are only referred to. Acquisition properties travel
 * from the attribution source through an event to Analytics.
 */
#include "MobileTools/Utilities/RemoteConfiguration.h"

#include "MobileTools/SDK/Analytics.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/services/remote/DocumentAttributionSource.h"
#include "platform/services/remote/DocumentRemoteConfig.h"
#include "platform/services/remote/DocumentRemoteValues.h"
#include "platform/services/remote/RemoteDocument.h"

namespace simmer {

RemoteConfiguration::Sources RemoteConfiguration::DesktopSources(const Settings& settings) {
    // The global services must be set before this call, because http and mainThread are
    // dereferenced for the documents.
    PlatformServices& s = Services();
    const auto document = [&](const char* name) {
        return std::make_unique<RemoteDocument>(settings.GetString(name), *s.http, *s.mainThread);
    };
    Sources sources;
    sources.sheet = document("csvURL");
    sources.values = std::make_unique<DocumentRemoteValues>(document("remoteValuesUrl"));
    sources.config = std::make_unique<DocumentRemoteConfig>(document("remoteConfigUrl"), *s.mainThread);
    sources.attribution = std::make_unique<DocumentAttributionSource>(document("attributionUrl"));
    return sources;
}

// The sheet is moved out first, so `_sources` ends up with a null sheet. Moving the other pointers
// last leaves their objects where they are, so the references already handed out stay valid.
RemoteConfiguration::RemoteConfiguration(Sources sources, const Settings& settings, UIElement* popupParent)
    : versionCheck(settings.GetString("applicationVersion"), settings.GetString("googlePlayUrl"), popupParent),
      configDownloader(std::move(sources.sheet)),
      byteBrew(*sources.values, *sources.attribution, events, &versionCheck, &labels),
      firebaseRemoteConfig(*sources.config),
      firebaseUserSource(*sources.attribution),
      _sources(std::move(sources)) {}

RemoteConfiguration::~RemoteConfiguration() = default;

void RemoteConfiguration::Start() {
    configDownloader.Start();
    byteBrew.Start();
    // Firebase's own pieces start only when its client could (the toolkit's start-up decides).
    if (Analytics::instance != nullptr && !Analytics::instance->FirebaseAvailable()) {
        return;
    }
    firebaseRemoteConfig.OnInit();
    // The acquisition channel becomes the analytics user property of the same name.
    _userProperty = firebaseUserSource.OnUserProperty.Subscribe([](const std::string& name, const std::string& value) {
        if (Analytics::instance != nullptr) {
            Analytics::instance->FirebaseUserProperty(name, value);
        }
    });
    // Called after the subscription, so a value raised during the call still reaches Analytics.
    firebaseUserSource.OnInit();
}

}  // namespace simmer
