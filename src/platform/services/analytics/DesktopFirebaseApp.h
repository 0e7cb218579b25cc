#pragma once
// Firebase on a computer: the analytics outbox stands in for the client, so the dependencies are
// always there and the anonymous sign-in succeeds at once; Crashlytics lines go to the log.
#include "platform/services/analytics/IFirebaseApp.h"

namespace simmer {

class MainThreadQueue;

class DesktopFirebaseApp final : public IFirebaseApp {
public:
    static constexpr const char* AvailableStatus = "Available";

    explicit DesktopFirebaseApp(MainThreadQueue& mainThread) : _mainThread(mainThread) {}
    void CheckAndFixDependencies(std::function<void(bool available, const std::string& status)> onDone) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void CrashlyticsLog(const std::string& line) override;
    void SignInAnonymously(std::function<void(FirebaseSignIn result, const std::string& error)> onDone) override;
    bool IsCollecting() const { return _collecting; }

private:
    MainThreadQueue& _mainThread;
    bool _collecting = false;
};

}  // namespace simmer
