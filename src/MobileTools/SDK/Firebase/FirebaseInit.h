#pragma once
// The Firebase start-up: checks the client's dependencies, switches Crashlytics on, initialises the
// Firebase components in their order and signs in anonymously. When the dependencies are missing no
// component is initialised and no Firebase event goes out in that run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class Analytics;
class IFirebaseApp;

// Base of the Firebase senders: initialised once, when the start-up reaches them.
class FirebaseComponent {
public:
    explicit FirebaseComponent(std::string name = {}) : componentName(std::move(name)) {}
    virtual ~FirebaseComponent() = default;
    FirebaseComponent(const FirebaseComponent&) = default;
    FirebaseComponent& operator=(const FirebaseComponent&) = default;
    FirebaseComponent(FirebaseComponent&&) = default;
    FirebaseComponent& operator=(FirebaseComponent&&) = default;

    std::string componentName;
    bool Inited = false;
    virtual void OnInit() {}
};

class FirebaseInit {
public:
    static constexpr std::string_view DependencyErrorMessage = "Could not resolve all Firebase dependencies: ";
    static constexpr std::string_view CrashlyticsMessage = "Crashlytics initialized.";
    static constexpr std::string_view SignInCanceledMessage = "SignInAnonymouslyAsync was canceled.";
    static constexpr std::string_view SignInErrorMessage = "SignInAnonymouslyAsync encountered an error: ";

    // The authored components, in order.
    std::vector<FirebaseComponent*> components;

    // `app` may be null (no Firebase client): that counts as missing dependencies.
    void Start(IFirebaseApp* app, Analytics& analytics);
    bool Started() const { return _started; }

private:
    bool _started = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
