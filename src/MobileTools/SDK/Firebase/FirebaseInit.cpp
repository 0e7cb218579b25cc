/*
 * Waits for the Firebase dependency check and then brings up Crashlytics, the listed components
 * and the anonymous sign-in, in that order. A missing client or a failed check instead marks
 * Firebase as unavailable in Analytics.
 */
#include "MobileTools/SDK/Firebase/FirebaseInit.h"

#include "MobileTools/SDK/Analytics.h"
#include "platform/services/analytics/IFirebaseApp.h"
#include "utilities/Log.h"

namespace simmer {

// The answer uses `app`, `analytics` and the pointers in `components` later, so they must still
// exist then; the token covers only this object.
void FirebaseInit::Start(IFirebaseApp* app, Analytics& analytics) {
    if (app == nullptr) {
        Log::Error(std::string(DependencyErrorMessage) + "no Firebase client");
        analytics.SetFirebaseAvailable(false);
        return;
    }
    // The answer comes later; the start-up owns the components for the whole run.
    app->CheckAndFixDependencies(
        [this, alive = std::weak_ptr<int>(_alive), app, &analytics](bool available, const std::string& status) {
            if (!alive.lock()) {
                return;
            }
            if (!available) {
                Log::Error(std::string(DependencyErrorMessage) + status);
                analytics.SetFirebaseAvailable(false);
                return;
            }
            app->SetCrashlyticsCollectionEnabled(true);
            app->CrashlyticsLog(std::string(CrashlyticsMessage));
            for (FirebaseComponent* component : components) {
                // Set before OnInit, so a component already counts as initialised inside its own
                // OnInit.
                component->Inited = true;
                component->OnInit();
                Log::Info(component->componentName);
            }
            // Set before the sign-in is asked, so Started says nothing about its result.
            _started = true;
            app->SignInAnonymously([](FirebaseSignIn result, const std::string& error) {
                if (result == FirebaseSignIn::Canceled) {
                    Log::Error(SignInCanceledMessage);
                } else if (result == FirebaseSignIn::Failed) {
                    Log::Error(std::string(SignInErrorMessage) + error);
                }
            });
        });
}

}  // namespace simmer
