/*
 * Drives start-up in two stages. Awake applies the screen settings and creates the core modules
 * and the leading first-frame modules. Start launches LoadingRoutine, which waits for a new frame,
 * creates the remaining modules, runs the queued tasks, loads the second scene and then reports
 * the finish. _nextModule carries the place in the module list from Awake to the routine, and
 * _loadingFinished releases the popups held in Awake.
 */
#include "shell/flow/Initialiser.h"

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/SaveController.h"
#include "shell/flow/AdsManager.h"
#include "utilities/Log.h"

namespace simmer {

Initialiser::Initialiser(Application& app, ProjectInitSettings settings, std::vector<SceneDefinition> scenes)
    : _app(app), _settings(std::move(settings)), _scenes(std::move(scenes)) {}

Initialiser::~Initialiser() = default;

void Initialiser::SetAds(std::unique_ptr<AdsManager> ads) {
    _ads = std::move(ads);
}

void Initialiser::Awake() {
    if (Services().screen != nullptr) {
        _targetFrameRate = _settings.screenSettings.Apply(*Services().screen);
    } else {
        _targetFrameRate = _settings.screenSettings.TargetFrameRate(0.0);
    }
    if (_app.Config().batterySave) {
        _targetFrameRate = _settings.screenSettings.BatterySaveRate();
    }
    _app.SetTargetFrameRate(_targetFrameRate);
    // A repeated Awake applies the screen settings and frame rate again but creates nothing twice.
    if (_modulesStarted) {
        return;
    }
    if (PopupQueue::instance == nullptr) {
        PopupQueue::instance = &_popups;
    }
    // Nothing opens under the loading screen.
    _popups.AddHold(this, [this] { return !_loadingFinished; });
    _modulesStarted = true;
    _routines.SetRunner(Services().routines);
    // Core modules first: the record store and settings must exist before anything reads them.
    for (auto& module : _settings.coreModules) {
        module->CreateComponent(*this);
    }
    // If the modules answer true, true, false, true, this creates the first two and leaves
    // _nextModule at 2; the fourth waits for CreateRemainingModules although it answers true.
    while (_nextModule < _settings.modules.size() && _settings.modules[_nextModule]->ShownInFirstFrame()) {
        _settings.modules[_nextModule++]->CreateComponent(*this);
    }
    _modulesCreated = _nextModule == _settings.modules.size();
}

void Initialiser::CreateRemainingModules() {
    while (_nextModule < _settings.modules.size()) {
        _settings.modules[_nextModule++]->CreateComponent(*this);
    }
    _modulesCreated = true;
}

void Initialiser::Start() {
    if (_loadingStarted) {
        return;
    }
    _loadingStarted = true;
    _loading.SetLoadingMessage(std::string(GameLoading::LoadingMessage));
    _routines.Start(LoadingRoutine());
}

Routine Initialiser::LoadingRoutine() {
    const double began = Services().time->time;
    // The first frame draws the loading screen alone: the other modules, the catalogue and the
    // scene come after it.
    const std::int64_t firstFrame = Services().time->frameCount;
    while (Services().time->frameCount == firstFrame) {
        co_await WaitFrame{};
    }
    CreateRemainingModules();
    // Tasks run one after another: the next is activated only when the previous one has finished.
    // The loop keeps its iterator across frames, so tasks have to be queued before it begins.
    for (auto& task : _loading.Tasks()) {
        if (!task->IsActive()) {
            task->Activate();
        }
        while (!task->IsFinished()) {
            co_await WaitFrame{};
        }
    }

    if (_scenes.size() < 2) {
        Log::Error(GameLoading::SceneMissingMessage);
    } else {
        _sceneLoad = std::make_unique<SceneLoadOperation>(_scenes[1]);
        while (!_sceneLoad->IsDone()) {
            _sceneLoad->Advance();
            _loading.ReportProgress(_sceneLoad->Progress());
            if (_sceneLoad->Progress() >= SceneLoadOperation::ReadyProgress) {
                _sceneLoad->allowSceneActivation = true;
            }
            if (!_sceneLoad->IsDone()) {
                co_await WaitFrame{};
            }
        }
    }
    const double minimum = _app.Config().skipLoadingMinimum ? 0.0 : GameLoading::MinimumSeconds;
    // The minimum counts from the start of the routine: after 1.5 seconds of loading it waits
    // about 0.5 more, after 3 seconds not at all.
    while (Services().time->time - began < minimum) {
        co_await WaitFrame{};
    }

    if (_loading.manualControlMode) {
        co_await WaitForReadyToHide();
    }
    // The message is set before the report that tells it to the listeners, and one more frame
    // passes before Finish.
    _loading.SetLoadingMessage(std::string(GameLoading::DoneMessage));
    _loading.ReportProgress(1.0f);
    co_await WaitFrame{};
    _loading.Finish();
    _loadingFinished = true;
}

Routine Initialiser::WaitForReadyToHide() {
    const double began = Services().time->time;
    bool warned = false;
    // The warning is logged once, after 10 seconds counted from this call, and the wait then goes
    // on without a limit.
    while (!_loading.IsReadyToHide()) {
        if (!warned && Services().time->time - began >= GameLoading::ReadyWarningSeconds) {
            warned = true;
            Log::Warning(GameLoading::ForgotReadyMessage);
        }
        co_await WaitFrame{};
    }
}

void Initialiser::OnApplicationFocus(bool focused) {
    if (!focused) {
        OnFocusLost.Raise();
        SaveController::OnApplicationFocus(false);
        // A phone may end the process any time after this: wait for the preferences' disk writes.
        if (Services().prefs != nullptr) {
            Services().prefs->Flush();
        }
    }
}

void Initialiser::OnDestroy() {
    // A suspended routine uses this object's members when it resumes, so it must not outlive the
    // component.
    _routines.StopAll();
}

}  // namespace simmer
