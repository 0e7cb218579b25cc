#pragma once
// Active while the wheel has spins left and a rewarded ad is ready to pay for one. Ads load on
// their own schedule with no event, so besides the stock's changes it looks again every 2 s. Until
// the ad service is up (or with no ad service at all) it keeps its last state.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class AdsManager;
class FortuneWheelSave;

class SpinWheelSignal final : public Signal {
public:
    static constexpr float FirstLookDelay = 0.5f;
    static constexpr float LookEvery = 2.0f;

    // `ads` may be null.
    SpinWheelSignal(FortuneWheelSave& save, AdsManager* ads);

    void Refresh() override;

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    FortuneWheelSave& _save;
    AdsManager* _ads;

    Routine Look();
};

}  // namespace simmer
