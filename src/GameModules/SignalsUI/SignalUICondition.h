#pragma once
// A rule that can keep a badge dark whatever its listeners say. It sits inside the badge it
// governs (an invisible child), finds it there when it starts, and forces it hidden or not.
#include <string>

#include "platform/ui/UIElement.h"

namespace simmer {

class SignalUI;

class SignalUICondition : public UIElement {
public:
    explicit SignalUICondition(std::string name);

    // The badge it governs: the nearest one up from here, found when it starts.
    SignalUI* signalUI = nullptr;

    void ForceHide(bool hide);
    bool IsStarted() const { return _started; }

protected:
    // Runs once, the first frame the condition is on screen, after the badge is found.
    virtual void OnStart() {}
    void OnUpdate(float deltaTime) override;

private:
    bool _started = false;
};

}  // namespace simmer
