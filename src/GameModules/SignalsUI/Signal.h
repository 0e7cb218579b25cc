#pragma once
// A badge listener: one waiting condition (a reward to claim, a meal ready ...), re-evaluated when
// its feature says something changed. A kind only names its source events and its condition:
//
//   class DailyLoginSignal final : public Signal {
//       void Subscribe() override { RefreshOn(_module.OnCollect); }
//       bool Evaluate() const override { return _module.IsAnyRewardToCollect(); }
//   };
//
// Created: subscribes and evaluates itself 0.1 s later. Started, and enabled again later: joins
// the hub, which attaches it to the badges that show its kind. Disabled: leaves the hub.
#include "GameModules/SignalsUI/SignalType.h"
#include "platform/engine/Component.h"
#include "utilities/Event.h"
#include "utilities/Routine.h"

namespace simmer {

class Signal : public Component {
public:
    static constexpr float FirstRefreshDelay = 0.1f;

    explicit Signal(SignalType types);
    ~Signal() override;

    // The kind of this listener (one flag).
    SignalType types;

    bool IsActive() const { return _isActive; }
    // Raised by every refresh and state change, with this listener.
    Event<Signal&> OnChange;

    // Re-evaluates the condition, stores it and raises OnChange.
    virtual void Refresh();
    void ChangeState(bool active);

protected:
    // Subscribes the source events (RefreshOn); called once, when created.
    virtual void Subscribe() = 0;
    // The condition itself.
    virtual bool Evaluate() const = 0;

    template <class... Args>
    void RefreshOn(Event<Args...>& source) {
        _sources += source.Subscribe([this](const Args&...) { Refresh(); });
    }
    // Routines that end with this listener.
    RoutineOwner& Routines() { return _routines; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isActive = false;
    bool _started = false;
    SubscriptionBag _sources;
    RoutineOwner _routines;

    Routine FirstRefresh();
    void Join();
    void Leave();
};

}  // namespace simmer
