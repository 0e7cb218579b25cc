#pragma once
// The wheel's stock of spins in the preference store: refilled to `limit` once `resetTurnsMin`
// minutes have passed since the last refill, checked when the wheel is created.
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class FortuneWheelSave {
public:
    static constexpr std::string_view TurnsKey = "TOTAL_FREE_TURNSAAA";
    static constexpr std::string_view TimeKey = "LAST_FREE_TURN_TIME";

    int limit = 3;
    int resetTurnsMin = 720;

    // Raised whenever the stock changes.
    Event<> OnChange;

    // Refills on the first launch, or when the refill period has passed since the last refill.
    void Init();
    // One spin fewer (never below zero); the refill time stays.
    void UseSpin();

    int Amount() const;
    bool HasTurns() const { return Amount() > 0; }
    int Limit() const { return limit; }
    bool FirstLaunch() const;

private:
    void Refill();
};

}  // namespace simmer
