#pragma once
// Active while a counted login's day cell waits to be collected.
#include "GameModules/SignalsUI/Signal.h"

namespace simmer {

class DailyLoginModule;

class DailyLoginSignal final : public Signal {
public:
    explicit DailyLoginSignal(DailyLoginModule& dailyLogin);

protected:
    void Subscribe() override;
    bool Evaluate() const override;

private:
    DailyLoginModule& _dailyLogin;
};

}  // namespace simmer
