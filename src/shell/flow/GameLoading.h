#pragma once
// The loading state the start-up routine drives and the loading screen shows: queued tasks, the
// current message and progress, manual release, and the finished event.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/Event.h"

namespace simmer {

// Work that must finish before the game scene loads (a download, a consent form).
class LoadingTask {
public:
    virtual ~LoadingTask() = default;
    bool IsActive() const { return _active; }
    void Activate() {
        _active = true;
        OnActivated();
    }
    virtual bool IsFinished() const = 0;

protected:
    virtual void OnActivated() {}

private:
    bool _active = false;
};

class GameLoading {
public:
    static constexpr std::string_view LoadingMessage = "Loading..";
    static constexpr std::string_view DoneMessage = "Done";
    static constexpr std::string_view SceneMissingMessage = "[Loading]: First scene is missing!";
    static constexpr std::string_view ForgotReadyMessage =
        "[Loading]: Seems like you forget to call MarkAsReadyToHide method to finish the loading process.";
    static constexpr float MinimumSeconds = 2.0f;
    static constexpr float ReadyWarningSeconds = 10.0f;

    // Set by the loading-screen module: the routine then waits for MarkAsReadyToHide.
    bool manualControlMode = false;

    void AddTask(std::unique_ptr<LoadingTask> task) { _tasks.push_back(std::move(task)); }
    std::vector<std::unique_ptr<LoadingTask>>& Tasks() { return _tasks; }

    void SetLoadingMessage(std::string message) { _message = std::move(message); }
    const std::string& Message() const { return _message; }
    float Progress() const { return _progress; }
    // Tells the listeners the current progress and message.
    void ReportProgress(float progress);

    // The game scene is ready; the loading screen may close.
    void MarkAsReadyToHide() { _readyToHide = true; }
    bool IsReadyToHide() const { return _readyToHide; }

    void Finish();
    bool IsFinished() const { return _finished; }

    Event<float, const std::string&> OnLoading;
    Event<> OnLoadingFinished;

private:
    std::vector<std::unique_ptr<LoadingTask>> _tasks;
    std::string _message;
    float _progress = 0.0f;
    bool _readyToHide = false;
    bool _finished = false;
};

}  // namespace simmer
