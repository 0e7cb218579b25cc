#pragma once
// The Facebook client's start-up: whether it is initialised, and its initialisation with the
// init callback and the hide callback (true when the game is shown again, false when Facebook's
// own screens hide it).
#include <functional>

namespace simmer {

class IFacebookClient {
public:
    virtual ~IFacebookClient() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void(bool ok)> onInit, std::function<void(bool gameShown)> onHide) = 0;
};

// On a computer the analytics outbox stands in for the client: it is always initialised.
class DesktopFacebookClient final : public IFacebookClient {
public:
    bool IsInitialized() const override { return true; }
    void Init(std::function<void(bool ok)> onInit, std::function<void(bool)>) override {
        if (onInit) {
            onInit(true);
        }
    }
};

// Test client: answers Init as scripted and keeps the hide callback so a test can raise it.
class FakeFacebookClient final : public IFacebookClient {
public:
    bool initialized = false;
    bool initSucceeds = true;
    int inits = 0;
    std::function<void(bool gameShown)> hide;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void(bool ok)> onInit, std::function<void(bool gameShown)> onHide) override {
        ++inits;
        hide = std::move(onHide);
        initialized = initSucceeds;
        if (onInit) {
            onInit(initSucceeds);
        }
    }
};

}  // namespace simmer
