#pragma once
// The mobile toolkit: the device-facing services started first at start-up. It keeps the analytics
// outbox and the senders of every analytics event, the reminders, the rating prompt and the
// licence acceptance, and hands them the application's pause, focus, quit and fixed steps.
#include <memory>

#include "platform/engine/Component.h"
#include "shell/flow/InitModule.h"

namespace simmer {

class Analytics;
class Application;
class Cook;
class AnalyticsOutbox;
class AndroidSettings;
class InternetConnection;
class EulaPrivacy;
class Initialiser;
class NotifyManager;
class RateGame;
class RateGameUI;

class MobileToolkit final : public Component {
public:
    static constexpr const char* ObjectName = "Mobile Toolkit";
    static constexpr int CanvasOrder = 1100;  // over the loading screen: the licence is asked there

    explicit MobileToolkit(Initialiser& initialiser);
    ~MobileToolkit() override;

    // Starts every piece; the licence task joins the loading when it must be asked.
    void Init();

    AnalyticsOutbox& Outbox() { return *_outbox; }
    NotifyManager& Notifications() { return *_notify; }
    EulaPrivacy& Eula() { return *_eula; }
    RateGameUI& RatePopup() { return *_ratePopup; }
    // Null without a reachability service.
    InternetConnection* Connection() { return _connection.get(); }

protected:
    void FixedUpdate(float dt) override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    struct Senders;
    Initialiser& _initialiser;
    std::unique_ptr<AnalyticsOutbox> _outbox;
    std::unique_ptr<Analytics> _analytics;
    std::unique_ptr<Senders> _senders;
    std::unique_ptr<NotifyManager> _notify;
    std::unique_ptr<EulaPrivacy> _eula;
    std::unique_ptr<RateGame> _rate;
    std::unique_ptr<AndroidSettings> _device;
    std::unique_ptr<InternetConnection> _connection;
    RateGameUI* _ratePopup = nullptr;
    bool _quit = false;
};

// Lets the reminders read the kitchen's oven (made after the toolkit, with the cooking root).
void LinkOvenReminder(Application& app, Cook& cook);

// The start-up module of the toolkit.
class MobileToolkitModule final : public InitModule {
public:
    MobileToolkitModule() : InitModule("Mobile Toolkit") {}
    void CreateComponent(Initialiser& initialiser) override;
};

// Several modules where the game takes one (the advertisement manager's place).
class InitModuleGroup final : public InitModule {
public:
    InitModuleGroup(std::string name, InitModuleList modules)
        : InitModule(std::move(name)), _modules(std::move(modules)) {}
    void CreateComponent(Initialiser& initialiser) override {
        for (auto& m : _modules) {
            m->CreateComponent(initialiser);
        }
    }

private:
    InitModuleList _modules;
};

}  // namespace simmer
