#pragma once
// The start-up component of the first scene: applies the screen settings, creates the start-up
// modules once per run in their authored order, then runs the loading routine that brings the game
// scene in behind the loading screen. It stays for the whole run and writes the record store when
// the application loses focus.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "shell/flow/GameLoading.h"
#include "shell/flow/PopupQueue.h"
#include "shell/flow/ProjectInitSettings.h"
#include "shell/flow/SceneLoadOperation.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class Application;
class AdsManager;
class FloatingMessages;

class Initialiser : public Component {
public:
    // `scenes` is the build order; the first is this start scene, the second the game scene.
    Initialiser(Application& app, ProjectInitSettings settings, std::vector<SceneDefinition> scenes);
    ~Initialiser() override;

    Application& App() const { return _app; }
    const ProjectInitSettings& Settings() const { return _settings; }
    GameLoading& Loading() { return _loading; }
    // The frame rate the screen settings asked for.
    int TargetFrameRate() const { return _targetFrameRate; }

    // ---- what the modules create ----
    void SetAds(std::unique_ptr<AdsManager> ads);
    AdsManager* Ads() const { return _ads.get(); }
    void SetFloatingMessages(FloatingMessages* messages) { _messages = messages; }
    FloatingMessages* Messages() const { return _messages; }

    // True once every module exists: those the first frame shows before it, the rest right after.
    bool ModulesCreated() const { return _modulesCreated; }
    // Keeps what a module made alive for the whole run (views, controllers).
    template <class T>
    T& Keep(std::unique_ptr<T> object) {
        T& ref = *object;
        _kept.push_back(std::shared_ptr<T>(std::move(object)));
        return ref;
    }
    // Raised when the application loses focus, before the record store is written: whatever is
    // still owed to the player is settled here so the write holds it.
    Event<> OnFocusLost;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    Application& _app;
    ProjectInitSettings _settings;
    std::vector<SceneDefinition> _scenes;
    GameLoading _loading;
    std::unique_ptr<AdsManager> _ads;
    FloatingMessages* _messages = nullptr;
    std::unique_ptr<SceneLoadOperation> _sceneLoad;
    std::vector<std::shared_ptr<void>> _kept;
    // Popups that come on their own may be asked for by a module before the game scene is in
    // (a lost connection behind the licence); they wait here until its pages run the queue.
    PopupQueue _popups;
    RoutineOwner _routines;
    int _targetFrameRate = 0;
    bool _modulesCreated = false;
    bool _modulesStarted = false;
    std::size_t _nextModule = 0;  // first of _settings.modules not created yet
    bool _loadingStarted = false;
    bool _loadingFinished = false;

    void CreateRemainingModules();
    Routine LoadingRoutine();
    Routine WaitForReadyToHide();
};

}  // namespace simmer
