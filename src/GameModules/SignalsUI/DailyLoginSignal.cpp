/*
 * Asks the login module whether a reward waits, and asks again on OnCollect, which is how a
 * collected day clears.
 */
#include "GameModules/SignalsUI/DailyLoginSignal.h"

#include "GameModules/DailyLogins/DailyLoginModule.h"

namespace simmer {

DailyLoginSignal::DailyLoginSignal(DailyLoginModule& dailyLogin)
    : Signal(SignalType::DailyLogin), _dailyLogin(dailyLogin) {}

void DailyLoginSignal::Subscribe() {
    RefreshOn(_dailyLogin.OnCollect);
}

bool DailyLoginSignal::Evaluate() const {
    return _dailyLogin.IsAnyRewardToCollect();
}

}  // namespace simmer
