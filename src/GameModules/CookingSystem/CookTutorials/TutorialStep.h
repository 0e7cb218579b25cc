#pragma once
// One stage of the cooking tutorial chain: Begin runs the stage's own start, EndStep tells the chain
// it is over. Stages keep their subscriptions to themselves and drop them when they end.
#include "utilities/Event.h"

namespace simmer {

class TutorialStep {
public:
    virtual ~TutorialStep() = default;

    Event<TutorialStep&> OnEnd;

    void Begin() {
        _running = true;
        OnBegin();
    }
    void EndStep() {
        _running = false;
        OnEnd.Raise(*this);
    }
    bool IsRunning() const { return _running; }

protected:
    virtual void OnBegin() = 0;

private:
    bool _running = false;
};

}  // namespace simmer
