/*
 * Answers from public fields that a test sets before the call, and records what the caller did in
 * counters and a list. Callbacks run inside the call, not through a queue, so the results are
 * there when it returns.
 */
#pragma once
// Test Firebase client: answers the dependency check and the sign-in as scripted, at once.
#include <string>
#include <vector>

#include "platform/services/analytics/IFirebaseApp.h"

namespace simmer {

class FakeFirebaseApp final : public IFirebaseApp {
public:
    bool available = true;
    std::string status = "Available";
    FirebaseSignIn signIn = FirebaseSignIn::Succeeded;
    std::string signInError;

    void CheckAndFixDependencies(std::function<void(bool available, const std::string& status)> onDone) override {
        // Counted before the answer, so the callback already sees its own call. The callback must
        // not be empty, as it is called unchecked.
        ++checks;
        onDone(available, status);
    }
    void SetCrashlyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void CrashlyticsLog(const std::string& line) override { crashlyticsLines.push_back(line); }
    void SignInAnonymously(std::function<void(FirebaseSignIn result, const std::string& error)> onDone) override {
        ++signIns;
        onDone(signIn, signInError);
    }

    int checks = 0;
    int signIns = 0;
    bool collecting = false;
    std::vector<std::string> crashlyticsLines;
};

}  // namespace simmer
