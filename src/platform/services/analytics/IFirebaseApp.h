#pragma once
// The Firebase client's start-up calls: the dependency check, the Crashlytics switch and log line,
// and the anonymous sign-in. Answers arrive on the main thread, later than the call.
#include <functional>
#include <string>

namespace simmer {

enum class FirebaseSignIn { Succeeded, Canceled, Failed };

class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;
    // `available` false with the status text when the client cannot run.
    virtual void CheckAndFixDependencies(std::function<void(bool available, const std::string& status)> onDone) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    virtual void CrashlyticsLog(const std::string& line) = 0;
    virtual void SignInAnonymously(std::function<void(FirebaseSignIn result, const std::string& error)> onDone) = 0;
};

}  // namespace simmer
