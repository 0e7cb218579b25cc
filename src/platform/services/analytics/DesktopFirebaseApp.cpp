/*
 * Posts fixed successful answers to the main-thread queue instead of calling back directly, so
 * callers meet the late answer that IFirebaseApp promises.
 */
#include "platform/services/analytics/DesktopFirebaseApp.h"

#include "utilities/Log.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

void DesktopFirebaseApp::CheckAndFixDependencies(
    std::function<void(bool available, const std::string& status)> onDone) {
    if (onDone) {
        _mainThread.Post([onDone = std::move(onDone)] { onDone(true, AvailableStatus); });
    }
}

void DesktopFirebaseApp::CrashlyticsLog(const std::string& line) {
    // Collecting starts off, so lines logged before SetCrashlyticsCollectionEnabled(true) are
    // dropped.
    if (_collecting) {
        Log::Info("[Crashlytics]: " + line);
    }
}

void DesktopFirebaseApp::SignInAnonymously(
    std::function<void(FirebaseSignIn result, const std::string& error)> onDone) {
    if (onDone) {
        _mainThread.Post([onDone = std::move(onDone)] { onDone(FirebaseSignIn::Succeeded, std::string()); });
    }
}

}  // namespace simmer
