/*
 * Follows one day cell: each OnRefresh of the cell re-evaluates whether the badge is forced dark.
 */
#include "GameModules/SignalsUI/SignalUIConditionDailyLogin.h"

#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"

namespace simmer {

SignalUIConditionDailyLogin::SignalUIConditionDailyLogin(std::string name, DailyLoginDayUI* dayUI)
    : SignalUICondition(std::move(name)), dayUI(dayUI) {}

void SignalUIConditionDailyLogin::OnStart() {
    for (UIElement* e = Parent(); e != nullptr && dayUI == nullptr; e = e->Parent()) {
        dayUI = dynamic_cast<DailyLoginDayUI*>(e);
    }
    // With no cell, nothing is evaluated and the first-launch key stays unwritten.
    if (dayUI == nullptr) {
        return;
    }
    _cellRefresh = dayUI->OnRefresh.Subscribe([this] { Evaluate(); });
    Evaluate();
}

void SignalUIConditionDailyLogin::Evaluate() {
    // Both sides are evaluated so the first-launch key is spent on the first evaluation.
    const bool firstLaunch = IsFirstLaunch();
    // On the first evaluation even a collectable cell stays dark; the next one can light it.
    ForceHide(firstLaunch || dayUI == nullptr || !dayUI->IsCollectable());
}

// Const, yet it writes the preferences. Conditions sharing a name share one first launch.
bool SignalUIConditionDailyLogin::IsFirstLaunch() const {
    IPreferences& prefs = *Services().prefs;
    if (prefs.HasKey(Name())) {
        return false;
    }
    prefs.SetInt(Name(), 1);
    prefs.Flush();
    return true;
}

}  // namespace simmer
