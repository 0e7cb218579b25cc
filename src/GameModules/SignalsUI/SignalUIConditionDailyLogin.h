#pragma once
// Keeps a login day cell's badge to the cell that can be collected now. The very first evaluation
// of each cell's badge (ever, on this device) keeps it dark too: the calendar's own highlight
// greets a new player.
#include <string>
#include <string_view>

#include "GameModules/SignalsUI/SignalUICondition.h"
#include "utilities/Event.h"

namespace simmer {

class DailyLoginDayUI;

class SignalUIConditionDailyLogin : public SignalUICondition {
public:
    // The condition's name is its first-launch key in the preferences.
    explicit SignalUIConditionDailyLogin(std::string name, DailyLoginDayUI* dayUI = nullptr);

    // The cell followed; when not set, the nearest one up from here, found when it starts.
    DailyLoginDayUI* dayUI = nullptr;

    void Evaluate();
    // True once per name: the first call writes the key, later calls find it.
    bool IsFirstLaunch() const;

protected:
    void OnStart() override;

private:
    Subscription _cellRefresh;
};

}  // namespace simmer
